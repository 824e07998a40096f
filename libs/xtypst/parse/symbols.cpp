/*
 * Answers what a symbol is: its character, its TeX class and how it may be used. A single constant
 * array feeds two hash maps, each built on first use: one by command name for symbol_command, one
 * by character for class_of, where a few ASCII rules then replace the array's classes. The other
 * lookups, for typed delimiters, negated forms and the math form of ASCII signs, are plain
 * switches that do not consult the array. Nothing is changed after the maps are built, so the
 * calls may come in any order.
 */
#include "xtypst/parse/symbols.h"

#include <unordered_map>

namespace xtypst {

namespace {

// Short names that keep the rows of the table below readable; the functions further down use them
// too.
constexpr AtomType Ord = AtomType::Ord;
constexpr AtomType Op = AtomType::Op;
constexpr AtomType Bin = AtomType::Bin;
constexpr AtomType Rel = AtomType::Rel;
constexpr AtomType Open = AtomType::Open;
constexpr AtomType Close = AtomType::Close;
constexpr AtomType Punct = AtomType::Punct;

// One named symbol. The name is written without its backslash and refers to a string literal, so
// it stays valid for the whole run.
struct Entry {
  std::string_view name;
  char32_t codepoint;
  AtomType type;
  // Each flag is its own bit, tested with & in symbol_command. The enum is unscoped, so those
  // tests work on integers without casts, and a row that names no flag gets None.
  enum Flag : std::uint8_t { None = 0, Letter = 1, Delimiter = 2, NoLimits = 4 } flags = None;
};

// Marks the Greek letters. The capitals beginning with var carry no flag, since their codepoints
// are already the italic mathematical ones.
constexpr Entry::Flag L = Entry::Letter;
constexpr Entry::Flag D = Entry::Delimiter;
// Marks the integrals whose scripts stand beside the sign; \intop has the same character as \int
// but no flag, so it keeps the default placing.
constexpr Entry::Flag N = Entry::NoLimits;

// The order of rows matters where two names share a character, because class_table keeps the first
// class it meets. 0x25B3 is Ord through \triangle, although \bigtriangleup makes it Bin, and
// 0x22C5 is Bin through \cdot, although \cdotp makes it Punct. Moving such a row changes the class
// of the character when it is typed directly, but not that of the command.
constexpr Entry kSymbols[] = {
    // Greek letters.
    {"alpha", 0x3B1, Ord, L},
    {"beta", 0x3B2, Ord, L},
    {"gamma", 0x3B3, Ord, L},
    {"delta", 0x3B4, Ord, L},
    {"epsilon", 0x3F5, Ord, L},
    {"varepsilon", 0x3B5, Ord, L},
    {"zeta", 0x3B6, Ord, L},
    {"eta", 0x3B7, Ord, L},
    {"theta", 0x3B8, Ord, L},
    {"vartheta", 0x3D1, Ord, L},
    {"iota", 0x3B9, Ord, L},
    {"kappa", 0x3BA, Ord, L},
    {"varkappa", 0x3F0, Ord, L},
    {"lambda", 0x3BB, Ord, L},
    {"mu", 0x3BC, Ord, L},
    {"nu", 0x3BD, Ord, L},
    {"xi", 0x3BE, Ord, L},
    {"omicron", 0x3BF, Ord, L},
    {"pi", 0x3C0, Ord, L},
    {"varpi", 0x3D6, Ord, L},
    {"rho", 0x3C1, Ord, L},
    {"varrho", 0x3F1, Ord, L},
    {"sigma", 0x3C3, Ord, L},
    {"varsigma", 0x3C2, Ord, L},
    {"tau", 0x3C4, Ord, L},
    {"upsilon", 0x3C5, Ord, L},
    {"phi", 0x3D5, Ord, L},
    {"varphi", 0x3C6, Ord, L},
    {"chi", 0x3C7, Ord, L},
    {"psi", 0x3C8, Ord, L},
    {"omega", 0x3C9, Ord, L},
    {"Gamma", 0x393, Ord, L},
    {"Delta", 0x394, Ord, L},
    {"Theta", 0x398, Ord, L},
    {"Lambda", 0x39B, Ord, L},
    {"Xi", 0x39E, Ord, L},
    {"Pi", 0x3A0, Ord, L},
    {"Sigma", 0x3A3, Ord, L},
    {"Upsilon", 0x3A5, Ord, L},
    {"Phi", 0x3A6, Ord, L},
    {"Psi", 0x3A8, Ord, L},
    {"Omega", 0x3A9, Ord, L},
    {"varGamma", 0x1D6E4, Ord},
    {"varDelta", 0x1D6E5, Ord},
    {"varTheta", 0x1D6E9, Ord},
    {"varLambda", 0x1D6EC, Ord},
    {"varXi", 0x1D6EF, Ord},
    {"varPi", 0x1D6F1, Ord},
    {"varSigma", 0x1D6F4, Ord},
    {"varUpsilon", 0x1D6F6, Ord},
    {"varPhi", 0x1D6F7, Ord},
    {"varPsi", 0x1D6F9, Ord},
    {"varOmega", 0x1D6FA, Ord},
    // Ordinary symbols.
    {"infty", 0x221E, Ord},
    {"partial", 0x2202, Ord},
    {"nabla", 0x2207, Ord},
    {"forall", 0x2200, Ord},
    {"exists", 0x2203, Ord},
    {"nexists", 0x2204, Ord},
    {"emptyset", 0x2205, Ord},
    {"varnothing", 0x2300, Ord},
    {"neg", 0xAC, Ord},
    {"lnot", 0xAC, Ord},
    {"prime", 0x2032, Ord},
    {"hbar", 0x210F, Ord},
    {"hslash", 0x210F, Ord},
    {"ell", 0x2113, Ord},
    {"Re", 0x211C, Ord},
    {"Im", 0x2111, Ord},
    {"aleph", 0x2135, Ord},
    {"beth", 0x2136, Ord},
    {"gimel", 0x2137, Ord},
    {"wp", 0x2118, Ord},
    {"angle", 0x2220, Ord},
    {"measuredangle", 0x2221, Ord},
    {"triangle", 0x25B3, Ord},
    {"top", 0x22A4, Ord},
    {"bot", 0x22A5, Ord},
    {"flat", 0x266D, Ord},
    {"natural", 0x266E, Ord},
    {"sharp", 0x266F, Ord},
    {"clubsuit", 0x2663, Ord},
    {"diamondsuit", 0x2662, Ord},
    {"heartsuit", 0x2661, Ord},
    {"spadesuit", 0x2660, Ord},
    {"ldots", 0x2026, Ord},
    {"dots", 0x2026, Ord},
    {"dotsc", 0x2026, Ord},
    {"dotso", 0x2026, Ord},
    {"cdots", 0x22EF, Ord},
    {"dotsb", 0x22EF, Ord},
    {"dotsm", 0x22EF, Ord},
    {"vdots", 0x22EE, Ord},
    {"ddots", 0x22F1, Ord},
    {"backslash", 0x5C, Ord, D},
    {"surd", 0x221A, Ord},
    {"imath", 0x1D6A4, Ord},
    {"jmath", 0x1D6A5, Ord},
    {"degree", 0xB0, Ord},
    {"checkmark", 0x2713, Ord},
    {"square", 0x25A1, Ord},
    {"Box", 0x25A1, Ord},
    {"blacksquare", 0x25A0, Ord},
    {"mho", 0x2127, Ord},
    {"complement", 0x2201, Ord},
    {"%", 0x25, Ord},
    {"#", 0x23, Ord},
    {"$", 0x24, Ord},
    {"&", 0x26, Ord},
    {"_", 0x5F, Ord},
    {"|", 0x2016, Ord, D},
    {"Vert", 0x2016, Ord, D},
    {"vert", 0x7C, Ord, D},
    {"S", 0xA7, Ord},
    {"P", 0xB6, Ord},
    {"dag", 0x2020, Ord},
    {"ddag", 0x2021, Ord},
    {"circledS", 0x24C8, Ord},
    {"bigstar", 0x2605, Ord},
    {"diagup", 0x2571, Ord},
    {"diagdown", 0x2572, Ord},
    // Binary operations.
    {"pm", 0xB1, Bin},
    {"mp", 0x2213, Bin},
    {"times", 0xD7, Bin},
    {"div", 0xF7, Bin},
    {"cdot", 0x22C5, Bin},
    {"ast", 0x2217, Bin},
    {"star", 0x22C6, Bin},
    {"circ", 0x2218, Bin},
    {"bullet", 0x2219, Bin},
    {"cap", 0x2229, Bin},
    {"cup", 0x222A, Bin},
    {"uplus", 0x228E, Bin},
    {"sqcap", 0x2293, Bin},
    {"sqcup", 0x2294, Bin},
    {"vee", 0x2228, Bin},
    {"wedge", 0x2227, Bin},
    {"lor", 0x2228, Bin},
    {"land", 0x2227, Bin},
    {"setminus", 0x2216, Bin},
    {"smallsetminus", 0x2216, Bin},
    {"wr", 0x2240, Bin},
    {"diamond", 0x22C4, Bin},
    {"bigtriangleup", 0x25B3, Bin},
    {"bigtriangledown", 0x25BD, Bin},
    {"triangleleft", 0x25C3, Bin},
    {"triangleright", 0x25B9, Bin},
    {"lhd", 0x22B2, Bin},
    {"rhd", 0x22B3, Bin},
    {"unlhd", 0x22B4, Bin},
    {"unrhd", 0x22B5, Bin},
    {"oplus", 0x2295, Bin},
    {"ominus", 0x2296, Bin},
    {"otimes", 0x2297, Bin},
    {"oslash", 0x2298, Bin},
    {"odot", 0x2299, Bin},
    {"dagger", 0x2020, Bin},
    {"ddagger", 0x2021, Bin},
    {"amalg", 0x2A3F, Bin},
    {"boxplus", 0x229E, Bin},
    {"boxminus", 0x229F, Bin},
    {"boxtimes", 0x22A0, Bin},
    {"boxdot", 0x22A1, Bin},
    {"ltimes", 0x22C9, Bin},
    {"rtimes", 0x22CA, Bin},
    {"circledast", 0x229B, Bin},
    {"circledcirc", 0x229A, Bin},
    {"divideontimes", 0x22C7, Bin},
    // Relations.
    {"leq", 0x2264, Rel},
    {"le", 0x2264, Rel},
    {"geq", 0x2265, Rel},
    {"ge", 0x2265, Rel},
    {"neq", 0x2260, Rel},
    {"ne", 0x2260, Rel},
    {"equiv", 0x2261, Rel},
    {"sim", 0x223C, Rel},
    {"simeq", 0x2243, Rel},
    {"approx", 0x2248, Rel},
    {"cong", 0x2245, Rel},
    {"propto", 0x221D, Rel},
    {"varpropto", 0x221D, Rel},
    {"subset", 0x2282, Rel},
    {"supset", 0x2283, Rel},
    {"subseteq", 0x2286, Rel},
    {"supseteq", 0x2287, Rel},
    {"subsetneq", 0x228A, Rel},
    {"supsetneq", 0x228B, Rel},
    {"in", 0x2208, Rel},
    {"ni", 0x220B, Rel},
    {"owns", 0x220B, Rel},
    {"notin", 0x2209, Rel},
    {"models", 0x22A7, Rel},
    {"perp", 0x27C2, Rel},
    {"mid", 0x2223, Rel},
    {"nmid", 0x2224, Rel},
    {"parallel", 0x2225, Rel},
    {"nparallel", 0x2226, Rel},
    {"asymp", 0x224D, Rel},
    {"doteq", 0x2250, Rel},
    {"prec", 0x227A, Rel},
    {"succ", 0x227B, Rel},
    {"preceq", 0x2AAF, Rel},
    {"succeq", 0x2AB0, Rel},
    {"ll", 0x226A, Rel},
    {"gg", 0x226B, Rel},
    {"lll", 0x22D8, Rel},
    {"ggg", 0x22D9, Rel},
    {"to", 0x2192, Rel},
    {"gets", 0x2190, Rel},
    {"leftarrow", 0x2190, Rel},
    {"rightarrow", 0x2192, Rel},
    {"Leftarrow", 0x21D0, Rel},
    {"Rightarrow", 0x21D2, Rel},
    {"leftrightarrow", 0x2194, Rel},
    {"Leftrightarrow", 0x21D4, Rel},
    {"mapsto", 0x21A6, Rel},
    {"longmapsto", 0x27FC, Rel},
    {"longrightarrow", 0x27F6, Rel},
    {"longleftarrow", 0x27F5, Rel},
    {"longleftrightarrow", 0x27F7, Rel},
    {"Longrightarrow", 0x27F9, Rel},
    {"Longleftarrow", 0x27F8, Rel},
    {"Longleftrightarrow", 0x27FA, Rel},
    {"iff", 0x27FA, Rel},
    {"implies", 0x27F9, Rel},
    {"impliedby", 0x27F8, Rel},
    {"uparrow", 0x2191, Rel, D},
    {"downarrow", 0x2193, Rel, D},
    {"updownarrow", 0x2195, Rel, D},
    {"Uparrow", 0x21D1, Rel, D},
    {"Downarrow", 0x21D3, Rel, D},
    {"Updownarrow", 0x21D5, Rel, D},
    {"nearrow", 0x2197, Rel},
    {"searrow", 0x2198, Rel},
    {"swarrow", 0x2199, Rel},
    {"nwarrow", 0x2196, Rel},
    {"hookrightarrow", 0x21AA, Rel},
    {"hookleftarrow", 0x21A9, Rel},
    {"rightleftharpoons", 0x21CC, Rel},
    {"leftrightharpoons", 0x21CB, Rel},
    {"rightharpoonup", 0x21C0, Rel},
    {"rightharpoondown", 0x21C1, Rel},
    {"leftharpoonup", 0x21BC, Rel},
    {"leftharpoondown", 0x21BD, Rel},
    {"leadsto", 0x21DD, Rel},
    {"rightsquigarrow", 0x21DD, Rel},
    {"twoheadrightarrow", 0x21A0, Rel},
    {"rightrightarrows", 0x21C9, Rel},
    {"leftleftarrows", 0x21C7, Rel},
    {"vdash", 0x22A2, Rel},
    {"dashv", 0x22A3, Rel},
    {"vDash", 0x22A8, Rel},
    {"sqsubseteq", 0x2291, Rel},
    {"sqsupseteq", 0x2292, Rel},
    {"sqsubset", 0x228F, Rel},
    {"sqsupset", 0x2290, Rel},
    {"lesssim", 0x2272, Rel},
    {"gtrsim", 0x2273, Rel},
    {"leqslant", 0x2A7D, Rel},
    {"geqslant", 0x2A7E, Rel},
    {"leqq", 0x2266, Rel},
    {"geqq", 0x2267, Rel},
    {"lneq", 0x2A87, Rel},
    {"gneq", 0x2A88, Rel},
    {"nleq", 0x2270, Rel},
    {"ngeq", 0x2271, Rel},
    {"nless", 0x226E, Rel},
    {"ngtr", 0x226F, Rel},
    {"nsubseteq", 0x2288, Rel},
    {"nsupseteq", 0x2289, Rel},
    {"coloneqq", 0x2254, Rel},
    {"eqqcolon", 0x2255, Rel},
    {"triangleq", 0x225C, Rel},
    {"approxeq", 0x224A, Rel},
    {"backsim", 0x223D, Rel},
    {"ncong", 0x2247, Rel},
    {"nsim", 0x2241, Rel},
    {"bowtie", 0x22C8, Rel},
    {"smile", 0x2323, Rel},
    {"frown", 0x2322, Rel},
    {"circeq", 0x2257, Rel},
    {"therefore", 0x2234, Rel},
    {"because", 0x2235, Rel},
    {"lessgtr", 0x2276, Rel},
    {"gtrless", 0x2277, Rel},
    {"preccurlyeq", 0x227C, Rel},
    {"succcurlyeq", 0x227D, Rel},
    {"vartriangleleft", 0x22B2, Rel},
    {"vartriangleright", 0x22B3, Rel},
    {"Vdash", 0x22A9, Rel},
    {"nvdash", 0x22AC, Rel},
    {"nvDash", 0x22AD, Rel},
    {"risingdotseq", 0x2253, Rel},
    {"fallingdotseq", 0x2252, Rel},
    {"eqcirc", 0x2256, Rel},
    {"multimap", 0x22B8, Rel},
    // Large operators; integrals take their scripts beside them.
    {"sum", 0x2211, Op},
    {"prod", 0x220F, Op},
    {"coprod", 0x2210, Op},
    {"int", 0x222B, Op, N},
    {"intop", 0x222B, Op},
    {"iint", 0x222C, Op, N},
    {"iiint", 0x222D, Op, N},
    {"oint", 0x222E, Op, N},
    {"oiint", 0x222F, Op, N},
    {"oiiint", 0x2230, Op, N},
    {"bigcup", 0x22C3, Op},
    {"bigcap", 0x22C2, Op},
    {"bigoplus", 0x2A01, Op},
    {"bigotimes", 0x2A02, Op},
    {"bigodot", 0x2A00, Op},
    {"biguplus", 0x2A04, Op},
    {"bigsqcup", 0x2A06, Op},
    {"bigvee", 0x22C1, Op},
    {"bigwedge", 0x22C0, Op},
    // Delimiters.
    {"{", 0x7B, Open, D},
    {"}", 0x7D, Close, D},
    {"lbrace", 0x7B, Open, D},
    {"rbrace", 0x7D, Close, D},
    {"lbrack", 0x5B, Open, D},
    {"rbrack", 0x5D, Close, D},
    {"langle", 0x27E8, Open, D},
    {"rangle", 0x27E9, Close, D},
    {"lfloor", 0x230A, Open, D},
    {"rfloor", 0x230B, Close, D},
    {"lceil", 0x2308, Open, D},
    {"rceil", 0x2309, Close, D},
    {"lvert", 0x7C, Open, D},
    {"rvert", 0x7C, Close, D},
    {"lVert", 0x2016, Open, D},
    {"rVert", 0x2016, Close, D},
    {"lgroup", 0x27EE, Open, D},
    {"rgroup", 0x27EF, Close, D},
    {"llbracket", 0x27E6, Open, D},
    {"rrbracket", 0x27E7, Close, D},
    {"ulcorner", 0x231C, Open, D},
    {"urcorner", 0x231D, Close, D},
    {"llcorner", 0x231E, Open, D},
    {"lrcorner", 0x231F, Close, D},
    // Punctuation.
    {"colon", 0x3A, Punct},
    {"ldotp", 0x2E, Punct},
    {"cdotp", 0x22C5, Punct},
};

// Finds a row by command name. The map stores pointers into the constant array, which neither
// moves nor ends before the program does.
const std::unordered_map<std::string_view, const Entry*>& symbol_table() {
  // The lambda runs once, on the first call, and the language makes that initialisation safe
  // between threads; later calls return the same map.
  static const auto table = [] {
    std::unordered_map<std::string_view, const Entry*> map;
    // emplace leaves an existing key alone, so of two rows with one name the first would win.
    for (const Entry& entry : kSymbols) map.emplace(entry.name, &entry);
    return map;
  }();
  return table;
}

// Classes of characters typed as themselves, from the table and the ASCII rules of TeX.
const std::unordered_map<char32_t, AtomType>& class_table() {
  static const auto table = [] {
    std::unordered_map<char32_t, AtomType> map;
    // Also keeps the first row for a character. The assignments below use map[c] = instead,
    // because they have to replace what the table put there.
    for (const Entry& entry : kSymbols) map.emplace(entry.codepoint, entry.type);
    // The minus listed here is U+2212, the form math_form gives for '-'. The ASCII hyphen has no
    // entry, so a character must go through math_form before class_of for a typed minus to count
    // as binary.
    for (char32_t c : U"+*\u2212") map[c] = Bin;
    // Replaces the Punct that \colon left on ':', so a typed colon is a relation while the command
    // remains punctuation.
    for (char32_t c : U"=<>:") map[c] = Rel;
    for (char32_t c : U"([") map[c] = Open;
    // In TeX ! and ? are closing atoms, which puts no space between them and what stands before,
    // as in n!.
    for (char32_t c : U")]!?") map[c] = Close;
    for (char32_t c : U",;") map[c] = Punct;
    // Replaces the Punct that \ldotp left on '.', so the point in 3.14 adds no space after it.
    for (char32_t c : U"|/.") map[c] = Ord;
    map[0x7B] = Open;
    map[0x7D] = Close;
    // A range-for over a string literal also visits its terminating null, so each loop above has
    // written an entry for 0; it is dropped here and class_of(0) falls back to Ord.
    map.erase(0);
    return map;
  }();
  return table;
}

}  // namespace

// Looks up a command by its name without the backslash. For "int" it gives 0x222B, Op, neither
// letter nor delimiter, and NoLimits.
std::optional<SymbolInfo> symbol_command(std::string_view name) {
  const auto& table = symbol_table();
  auto found = table.find(name);
  // Not being a symbol is a normal answer and not an error here; the caller decides what else the
  // name may be.
  if (found == table.end()) return std::nullopt;
  const Entry& e = *found->second;
  // Turns the flag bits into the separate fields of SymbolInfo, in the order in which it declares
  // them.
  return SymbolInfo{e.codepoint, e.type, (e.flags & Entry::Letter) != 0, (e.flags & Entry::Delimiter) != 0,
                    (e.flags & Entry::NoLimits) != 0 ? Limits::NoLimits : Limits::Default};
}

// Class of a character typed as itself: '≤' is Rel and '∑' is Op, just as \leq and \sum are. It
// gives the class alone, so the placing of an integral's scripts has to come from symbol_command.
AtomType class_of(char32_t codepoint) {
  const auto& table = class_table();
  auto found = table.find(codepoint);
  // Letters, digits and characters the table does not know are ordinary atoms.
  return found == table.end() ? Ord : found->second;
}

bool is_delimiter(char32_t codepoint) {
  switch (codepoint) {
    case '(':
    case ')':
    case '[':
    case ']':
    case '|':
    case '/':
    // Accepted as delimiters here although class_of makes both relations; which of the two applies
    // depends on where the character stands.
    case '<':
    case '>':
    // The double bar, then the angle brackets, ceilings and floors, the same characters that
    // \Vert, \langle, \lceil and \lfloor and their partners name.
    case 0x2016:
    case 0x27E8:
    case 0x27E9:
    case 0x2308:
    case 0x2309:
    case 0x230A:
    case 0x230B: return true;
    // Braces end up here as well: a bare one opens or closes a group, and the commands \{ and \}
    // carry the flag in the table instead.
    default: return false;
  }
}

// Gives the single character that means the negation, or nothing, in which case the caller has to
// draw a stroke over the base. Characters that are already negated have no case, so 0x2260 gives
// nothing.
std::optional<char32_t> negated(char32_t codepoint) {
  switch (codepoint) {
    case '=': return 0x2260;
    case '<': return 0x226E;
    case '>': return 0x226F;
    case 0x2264: return 0x2270;
    case 0x2265: return 0x2271;
    case 0x2208: return 0x2209;
    // Neither 0x220C nor 0x2284 and 0x2285 below has a row in the table, so class_of would call
    // them Ord; a caller should keep the class of the character it started from.
    case 0x220B: return 0x220C;
    case 0x2282: return 0x2284;
    case 0x2283: return 0x2285;
    case 0x2286: return 0x2288;
    case 0x2287: return 0x2289;
    case 0x2261: return 0x2262;
    case 0x223C: return 0x2241;
    case 0x2243: return 0x2244;
    case 0x2248: return 0x2249;
    // The negated form is not always the next codepoint, as here with 0x2247 after 0x2245, so the
    // pairs are written out and not computed.
    case 0x2245: return 0x2247;
    case 0x2223: return 0x2224;
    case 0x2225: return 0x2226;
    // The one case whose character is ordinary and not a relation.
    case 0x2203: return 0x2204;
    case 0x227A: return 0x2280;
    case 0x227B: return 0x2281;
    case 0x22A2: return 0x22AC;
    default: return std::nullopt;
  }
}

// Replaces two ASCII signs by their mathematical characters and returns anything else unchanged,
// so applying it twice does no harm.
char32_t math_form(char32_t codepoint) {
  switch (codepoint) {
    // The true minus sign instead of the hyphen; class_table lists it as Bin.
    case '-': return 0x2212;
    // The same character as \ast, so a typed star and the command look alike and are both Bin.
    case '*': return 0x2217;
    default: return codepoint;
  }
}

}  // namespace xtypst
