/*
 * Reads a decompressed tar stream block by block and turns each entry into a file, folder or link
 * below a newly created folder. The loop in run decodes one header at a time, keeps names from
 * long-name and pax records aside, and gives the next real entry to entry, which checks the name
 * before it touches the disk. The stream can only be read forward, so data and padding must be
 * consumed exactly, or the next header would be read from the wrong place. The first error ends
 * the unpacking.
 */
#include "xupdate/archive/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "vara/fd/fd.h"
#include "xupdate/archive/gzip_source.h"

namespace xupdate {

namespace {

constexpr std::size_t kBlock = 512;
// Long names and pax records are read whole; nothing of ours comes near this.
constexpr std::uint64_t kMaxRecordSize = 1 << 20;
constexpr mode_t kPermissionBits = 0777;

// Rounds up to whole blocks, since entry data is followed by filler up to the next header: 0 stays
// 0, 512 stays 512, 5000 becomes 5120. The sum cannot wrap, because field_number returns values
// below 2^63.
std::uint64_t padded(std::uint64_t size) { return (size + kBlock - 1) / kBlock * kBlock; }

vara::Unexpected system_error(std::string_view what, const std::filesystem::path& path) {
  return vara::fail(vara::Error::from_errno(fmt::format("{} {}", what, path.string())));
}

// A header's text field: up to its first NUL.
std::string field_text(const char* field, std::size_t size) {
  // A field filled to its last byte has no NUL; find then returns the end and the whole field is
  // taken.
  return std::string(field, std::find(field, field + size, '\0'));
}

// An octal number (blanks and NULs around it), or base-256 when the first byte has its high bit.
std::optional<std::uint64_t> field_number(const char* field, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(field);
  std::uint64_t value = 0;
  if (bytes[0] & 0x80) {
    if (bytes[0] != 0x80) return std::nullopt;  // negative, or too large for us
    for (std::size_t i = 1; i < size; ++i) {
      // Checked before the shift by 8 bits, so the result stays below 2^63 and no high bits are
      // lost.
      if (value >> 55) return std::nullopt;
      value = value << 8 | bytes[i];
    }
    return value;
  }
  std::size_t i = 0;
  while (i < size && (field[i] == ' ' || field[i] == '\0')) ++i;
  bool any = false;
  for (; i < size && field[i] >= '0' && field[i] <= '7'; ++i) {
    // The same limit for octal: a value below 2^60 times 8 stays below 2^63. As an example,
    // "0000644" gives 420.
    if (value >> 60) return std::nullopt;
    value = value * 8 + static_cast<std::uint64_t>(field[i] - '0');
    any = true;
  }
  // After the digits only blanks and NULs may follow, so "12x" is refused and not read as 12.
  for (; i < size; ++i)
    if (field[i] != ' ' && field[i] != '\0') return std::nullopt;
  // A field of blanks or NULs alone counts as zero, not as damage.
  if (!any) return 0;
  return value;
}

bool checksum_matches(const char* header) {
  auto stored = field_number(header + 148, 8);
  if (!stored) return false;
  std::uint64_t sum = 0;
  // The checksum field itself (bytes 148 to 155) is summed as eight blanks, because its own value
  // cannot be part of the sum. The bytes must be taken as unsigned, or names with bytes above 127
  // would give another sum.
  for (std::size_t i = 0; i < kBlock; ++i) sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(header[i]);
  return sum == *stored;
}

// The parts of an entry's name, without "." and empty parts; none when the name is absolute or
// has a ".." part.
std::optional<std::vector<std::string>> name_parts(std::string_view name) {
  if (name.starts_with('/')) return std::nullopt;
  std::vector<std::string> parts;
  // Running while at equals the size handles the piece after a final slash, and an empty name, as
  // an empty part. So "a//./b/" gives a and b, and "./" gives no parts at all.
  for (std::size_t at = 0; at <= name.size();) {
    std::size_t slash = std::min(name.find('/', at), name.size());
    std::string_view part = name.substr(at, slash - at);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.emplace_back(part);
    at = slash + 1;
  }
  return parts;
}

// Joins the first count parts: a, b, c with count 2 gives "a/b". This one spelling serves both the
// paths on disk and the keys in links_, so "./a//b" and "a/b" are recognized as the same entry.
std::string joined(const std::vector<std::string>& parts, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  return out;
}

// A link target that stays inside the folder whatever the other links are: some leading "..",
// no more than the link's folder is deep, then plain names only.
bool is_contained_link_target(std::string_view target, std::size_t link_depth) {
  if (target.empty() || target.starts_with('/')) return false;
  std::size_t ups = 0;
  bool named = false;
  for (std::size_t at = 0; at <= target.size();) {
    std::size_t slash = std::min(target.find('/', at), target.size());
    std::string_view part = target.substr(at, slash - at);
    at = slash + 1;
    // Stricter than name_parts: an empty or "." part fails the target, so "a/" and "./a" are
    // refused too.
    if (part.empty() || part == ".") return false;
    if (part == "..") {
      // A name before ".." may itself be a link, and ".." would then go up from wherever that link
      // leads. Counting parts would prove nothing, so "b/.." is refused whatever b is.
      if (named) return false;
      ++ups;
    } else {
      named = true;
    }
  }
  // For the link "a/l" the depth is 1: "../x" has one ".." and passes, "../../x" has two and
  // fails. The count can be relied on because entry lets no link lie below another link, so the
  // folders above it are real ones.
  return ups <= link_depth;
}

// A decoded header: the mode is already cut to the permission bits, and the size counts data bytes
// without padding.
struct Header {
  char type = '0';
  std::string name;
  std::string link;
  mode_t mode = 0644;
  std::uint64_t size = 0;
};

// Unpacks one archive. It borrows the source, which must outlive it, and expects the root to exist
// and be empty, since links_ knows only the links made here.
class Extractor {
 public:
  Extractor(GzipSource& source, std::filesystem::path root) : source_(source), root_(std::move(root)) {}

  vara::Result<void> run() {
    // Names waiting for the entry they belong to. The record cases use continue, so a name
    // survives further records until a real entry takes it; a later record of the same kind
    // replaces an earlier one.
    std::optional<std::string> long_name, long_link;
    for (;;) {
      char block[kBlock];
      TRY(read_exact(block, kBlock));
      // A block of zeros ends the archive, and nothing after it is read. This test must come
      // before the checksum: such a block stores 0 but sums to 256, the eight blanks, and would be
      // reported as damaged.
      if (std::all_of(block, block + kBlock, [](char c) { return c == '\0'; })) return {};
      if (!checksum_matches(block)) return vara::fail("the archive has a damaged entry header");
      Header header;
      header.type = block[156];
      header.name = field_text(block, 100);
      header.link = field_text(block + 157, 100);
      auto mode = field_number(block + 100, 8);
      auto size = field_number(block + 124, 12);
      if (!mode || !size) return vara::fail("the archive has a damaged entry header");
      // 04755 becomes 0755 here, so no later step sees a set-id or sticky bit.
      header.mode = static_cast<mode_t>(*mode) & kPermissionBits;
      header.size = *size;
      // In this format a longer path is split in two: the prefix "share/docs" and the name "a.txt"
      // make "share/docs/a.txt".
      if (std::string_view(block + 257, 5) == "ustar") {
        std::string prefix = field_text(block + 345, 155);
        if (!prefix.empty()) header.name = prefix + "/" + header.name;
      }
      switch (header.type) {
        case 'L': long_name = TRY(read_record(header.size)); continue;
        case 'K': long_link = TRY(read_record(header.size)); continue;
        case 'x': {
          auto records = TRY(read_record(header.size));
          TRY(apply_pax(records, long_name, long_link));
          continue;
        }
        // A global pax record is passed over whole; its keys are not applied to the entries.
        case 'g': TRY(skip(padded(header.size))); continue;
        default: break;
      }
      // A waiting name replaces the header's name, prefix included. The exchange clears it, so the
      // entry after this one gets its own name back.
      if (long_name) header.name = *std::exchange(long_name, std::nullopt);
      if (long_link) header.link = *std::exchange(long_link, std::nullopt);
      TRY(entry(header));
    }
  }

 private:
  // The source may give fewer bytes than asked for, so this loops until the buffer is full.
  // Running out of data here is an error, because a block or entry was still expected.
  vara::Result<void> read_exact(char* out, std::size_t size) {
    while (size > 0) {
      std::size_t n = TRY(source_.read(out, size));
      if (n == 0) return vara::fail("the archive ends inside an entry");
      out += n;
      size -= n;
    }
    return {};
  }

  vara::Result<void> skip(std::uint64_t size) {
    char buffer[8192];
    while (size > 0) {
      std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof buffer));
      TRY(read_exact(buffer, n));
      size -= n;
    }
    return {};
  }

  // The data of a long-name or pax entry, without trailing NULs.
  vara::Result<std::string> read_record(std::uint64_t size) {
    // The size comes from the archive, so it is checked before that much memory is allocated.
    if (size > kMaxRecordSize) return vara::fail("the archive has an oversized name record");
    std::string data(static_cast<std::size_t>(size), '\0');
    TRY(read_exact(data.data(), data.size()));
    TRY(skip(padded(size) - size));
    while (!data.empty() && data.back() == '\0') data.pop_back();
    return data;
  }

  // "<length> <key>=<value>\n" records, the length counting the whole record; the path and the
  // link path apply to the next entry.
  static vara::Result<void> apply_pax(std::string_view records, std::optional<std::string>& name,
                                      std::optional<std::string>& link) {
    while (!records.empty()) {
      std::size_t space = records.find(' '), size = 0;
      if (space == 0 || space == std::string_view::npos) return vara::fail("the archive has a damaged pax record");
      for (char c : records.substr(0, space)) {
        // Stopping once size exceeds the remaining bytes keeps the multiplication below from
        // overflowing on a long row of digits.
        if (c < '0' || c > '9' || size > records.size()) return vara::fail("the archive has a damaged pax record");
        size = size * 10 + static_cast<std::size_t>(c - '0');
      }
      // The length must reach past the blank and include the newline; this also keeps size - space
      // - 2 from going below zero. For "12 path=a/b\n" the blank is at 2 and the size is 12, so
      // the record is the 8 bytes "path=a/b".
      if (size <= space + 1 || size > records.size() || records[size - 1] != '\n') {
        return vara::fail("the archive has a damaged pax record");
      }
      std::string_view record = records.substr(space + 1, size - space - 2);
      // Only the first "=" separates key and value, so a path may contain more of them.
      std::size_t equals = record.find('=');
      if (equals == std::string_view::npos) return vara::fail("the archive has a damaged pax record");
      std::string_view key = record.substr(0, equals), value = record.substr(equals + 1);
      if (key == "path") name = std::string(value);
      if (key == "linkpath") link = std::string(value);
      records.remove_prefix(size);
    }
    return {};
  }

  // The order matters: the name is split and checked against links_ before make_parents creates
  // anything, so a refused name leaves no folders behind.
  vara::Result<void> entry(const Header& header) {
    auto parts = name_parts(header.name);
    if (!parts) return vara::fail("the archive entry leaves the folder, name={}", header.name);
    if (parts->empty()) {
      // A folder without parts is the root itself, as in "./", which unpack_archive has already
      // made.
      if (header.type != '5') return vara::fail("the archive entry has no name");
      return {};
    }
    TRY(refuse_below_link(*parts, header.name));
    TRY(make_parents(*parts));
    std::filesystem::path path = root_ / joined(*parts, parts->size());
    switch (header.type) {
      case '0':
      case '\0':
      // write_file reads the data and its padding itself, so these types return here and do not
      // reach the skip at the end.
      case '7': return write_file(path, header);
      // The owner always gets full access, or later entries could not be placed inside: 0555
      // becomes 0755.
      case '5': TRY(make_folder(path, header.mode | S_IRWXU)); break;
      case '2': {
        if (!is_contained_link_target(header.link, parts->size() - 1)) {
          return vara::fail("the archive link leaves the folder, name={}, target={}", header.name, header.link);
        }
        TRY(remove_file(path));
        if (::symlink(header.link.c_str(), path.c_str()) != 0) return system_error("Linking", path);
        // Recorded so that refuse_below_link turns away later entries that would go through this
        // link.
        links_.insert(joined(*parts, parts->size()));
        break;
      }
      case '1': {
        // Unlike a symbolic link's target, this one is counted from the root of the archive, so it
        // goes through the same checks as an entry name.
        auto target = name_parts(header.link);
        if (!target || target->empty()) {
          return vara::fail("the archive link leaves the folder, name={}, target={}", header.name, header.link);
        }
        TRY(refuse_below_link(*target, header.link));
        std::filesystem::path target_path = root_ / joined(*target, target->size());
        struct stat st {};
        // A hard link to a symbolic link would move that link's target elsewhere.
        if (::lstat(target_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
          return vara::fail("the archive links to what is not one of its files, name={}, target={}", header.name,
                            header.link);
        }
        TRY(remove_file(path));
        if (::link(target_path.c_str(), path.c_str()) != 0) return system_error("Linking", path);
        break;
      }
      case '3':
      case '4':
      case '6': return vara::fail("the archive holds a device or fifo, name={}", header.name);
      default: return vara::fail("the archive holds an entry of unknown type {}, name={}", header.type, header.name);
    }
    return skip(padded(header.size));
  }

  // No entry may be written through a symbolic link of the archive.
  vara::Result<void> refuse_below_link(const std::vector<std::string>& parts, const std::string& name) {
    // Only the folders above the entry are tested: for "a/b/c" these are "a" and "a/b". The entry
    // itself may name a link, which is then replaced.
    for (std::size_t count = 1; count < parts.size(); ++count) {
      if (links_.contains(joined(parts, count))) {
        return vara::fail("the archive entry lies below a link, name={}", name);
      }
    }
    return {};
  }

  vara::Result<void> make_parents(const std::vector<std::string>& parts) {
    for (std::size_t count = 1; count < parts.size(); ++count) TRY(make_folder(root_ / joined(parts, count), 0755));
    return {};
  }

  static vara::Result<void> make_folder(const std::filesystem::path& path, mode_t mode) {
    if (::mkdir(path.c_str(), mode) == 0) return {};
    struct stat st {};
    // lstat does not follow links, so a link to a folder is not accepted as the folder.
    if (errno == EEXIST && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      if (::chmod(path.c_str(), mode) != 0) return system_error("Changing the mode of", path);
      return {};
    }
    return system_error("Creating", path);
  }

  // Makes room for a file or link; an earlier entry of the same name is replaced, a folder is not.
  static vara::Result<void> remove_file(const std::filesystem::path& path) {
    // unlink fails on a folder, so a folder made earlier can never turn into a link under entries
    // already checked against it.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return system_error("Replacing", path);
    return {};
  }

  vara::Result<void> write_file(const std::filesystem::path& path, const Header& header) {
    TRY(remove_file(path));
    // The file must be new: O_EXCL fails if anything is at the path. Removing the old file first,
    // not truncating it, also leaves another hard link to it unchanged. Until the content is
    // complete only the owner has access.
    vara::Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) return system_error("Creating", path);
    std::vector<char> buffer(1 << 16);
    // The size in the header only steers this loop; memory use stays at one buffer however large
    // the entry is.
    for (std::uint64_t left = header.size; left > 0;) {
      std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
      TRY(read_exact(buffer.data(), n));
      for (std::size_t written = 0; written < n;) {
        ssize_t w = ::write(fd.get(), buffer.data() + written, n - written);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return system_error("Writing", path);
        written += static_cast<std::size_t>(w);
      }
      left -= n;
    }
    // Set on the open file after the data, so the process's umask does not change the result.
    if (::fchmod(fd.get(), header.mode) != 0) return system_error("Changing the mode of", path);
    return skip(padded(header.size) - header.size);
  }

  GzipSource& source_;
  std::filesystem::path root_;
  // Paths from the root as joined spells them, such as "a/l". Nothing is taken out, even when a
  // later entry replaces the link.
  std::set<std::string> links_;
};

}  // namespace

vara::Result<void> unpack_archive(const std::filesystem::path& archive, const std::filesystem::path& destination) {
  auto source = TRY(GzipSource::open(archive));
  // mkdir fails if anything is there already, so unpacking starts from an empty folder. The
  // archive is opened first, so a missing one leaves no folder behind.
  if (::mkdir(destination.c_str(), 0755) != 0) return system_error("Creating", destination);
  return Extractor(*source, destination).run().map_error(vara::context(fmt::format("Unpacking {}", archive.string())));
}

}  // namespace xupdate
