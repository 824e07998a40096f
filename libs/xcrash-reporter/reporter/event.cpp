#include "xcrash-reporter/reporter/event.h"

#include <cxxabi.h>
#include <signal.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "vara/text/utf8.h"
#include "vara/uuid/uuid.h"
#include "xjson/write/writer.h"

namespace xcrash_reporter {
namespace {

std::string demangle(const std::string& name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> out(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                  &std::free);
  return status == 0 && out ? std::string(out.get()) : name;
}

// Reports are JSON, which is UTF-8: a text that is not (a module path, a message) has every
// byte outside ASCII replaced by '?'.
std::string utf8_text(std::string_view text) {
  if (vara::is_valid_utf8(text)) return std::string(text);
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  }
  return out;
}

std::optional<std::uint64_t> hex(std::string_view text) {
  if (text.starts_with("0x")) text.remove_prefix(2);
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

void write_frames(xjson::Writer& out, const std::vector<Frame>& frames) {
  out.key("stacktrace");
  out.begin_object();
  out.key("frames");
  out.begin_array();
  // The service lists frames outermost first.
  for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
    out.begin_object();
    if (!frame->function.empty()) {
      out.key("function");
      out.string(utf8_text(frame->function));
    }
    if (!frame->module.empty()) {
      out.key("package");
      out.string(utf8_text(frame->module));
    }
    out.key("instruction_addr");
    out.string(fmt::format("{:#x}", frame->address));
    out.end_object();
  }
  out.end_array();
  out.end_object();
}

void write_contexts(xjson::Writer& out, const xtelemetry::TelemetryContext& context) {
  out.key("contexts");
  out.begin_object();
  out.key("os");
  out.begin_object();
  out.key("name");
  out.string(context.os_name);
  if (!context.os_version.empty()) {
    out.key("version");
    out.string(context.os_version);
  }
  if (!context.kernel_version.empty()) {
    out.key("kernel_version");
    out.string(context.kernel_version);
  }
  out.end_object();
  out.key("device");
  out.begin_object();
  out.key("arch");
  out.string(context.arch);
  out.end_object();
  out.key("app");
  out.begin_object();
  out.key("app_version");
  out.string(context.app_version);
  out.end_object();
  out.end_object();
}

}  // namespace

std::optional<Frame> parse_frame_line(std::string_view line) {
  // backtrace_symbols puts a blank before the address, backtrace_symbols_fd does not.
  std::size_t open = line.rfind('[');
  std::size_t close = line.rfind(']');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  auto address = hex(line.substr(open + 1, close - open - 1));
  if (!address) return std::nullopt;
  Frame frame;
  frame.address = *address;
  std::string_view head = line.substr(0, open);
  if (head.ends_with(' ')) head.remove_suffix(1);
  std::size_t paren = head.find('(');
  frame.module = std::string(head.substr(0, paren));
  if (paren != std::string_view::npos && head.ends_with(')')) {
    std::string_view symbol = head.substr(paren + 1, head.size() - paren - 2);
    symbol = symbol.substr(0, symbol.rfind('+'));
    if (!symbol.empty()) frame.function = demangle(std::string(symbol));
  }
  return frame;
}

std::vector<Frame> parse_frame_lines(std::string_view lines) {
  std::vector<Frame> frames;
  while (!lines.empty()) {
    std::size_t end = lines.find('\n');
    if (auto frame = parse_frame_line(lines.substr(0, end))) frames.push_back(std::move(*frame));
    lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
  }
  return frames;
}

std::string signal_name(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return fmt::format("signal {}", signal);
  }
}

std::string signal_description(int signal) {
  switch (signal) {
    case SIGSEGV: return "Segmentation fault";
    case SIGBUS: return "Bus error";
    case SIGILL: return "Illegal instruction";
    case SIGFPE: return "Floating-point exception";
    case SIGABRT: return "Aborted";
    case SIGTRAP: return "Trace trap";
    default: return fmt::format("signal {}", signal);
  }
}

std::string breadcrumbs_json(const std::vector<Breadcrumb>& breadcrumbs) {
  xjson::Writer out;
  out.begin_object();
  out.key("values");
  out.begin_array();
  for (const auto& crumb : breadcrumbs) {
    out.begin_object();
    out.key("type");
    out.string("default");
    out.key("category");
    out.string(utf8_text(crumb.category));
    out.key("message");
    out.string(utf8_text(crumb.message));
    out.key("level");
    out.string("info");
    out.key("timestamp");
    out.f64(crumb.timestamp);
    out.end_object();
  }
  out.end_array();
  out.end_object();
  return out.take();
}

std::string envelope(const CrashEvent& event, const ReportSettings& settings, std::string_view breadcrumbs) {
  std::string event_id = vara::new_uuid_v4();
  std::erase(event_id, '-');

  xjson::Writer out;
  out.begin_object();
  out.key("event_id");
  out.string(event_id);
  out.key("timestamp");
  out.f64(event.timestamp);
  out.key("platform");
  out.string("native");
  out.key("level");
  out.string("fatal");
  out.key("release");
  out.string(settings.release);
  out.key("environment");
  out.string(settings.environment);
  out.key("exception");
  out.begin_object();
  out.key("values");
  out.begin_array();
  out.begin_object();
  const bool panic = event.kind == CrashEvent::Kind::Panic;
  out.key("type");
  out.string(panic ? "panic" : signal_name(event.signal));
  out.key("value");
  out.string(panic ? utf8_text(event.message) : signal_description(event.signal));
  out.key("mechanism");
  out.begin_object();
  out.key("type");
  out.string(panic ? "panic" : "signalhandler");
  out.key("handled");
  out.boolean(false);
  if (!panic) {
    out.key("meta");
    out.begin_object();
    out.key("signal");
    out.begin_object();
    out.key("number");
    out.i64(event.signal);
    out.key("name");
    out.string(signal_name(event.signal));
    out.end_object();
    out.end_object();
  }
  out.end_object();
  write_frames(out, event.frames);
  out.end_object();
  out.end_array();
  out.end_object();
  write_contexts(out, settings.context);
  out.key("sdk");
  out.begin_object();
  out.key("name");
  out.string("vantrel.crash-reporter");
  out.key("version");
  out.string(settings.release);
  out.end_object();
  out.end_object();
  std::string body = out.take();
  // The breadcrumbs arrive written already (a crashed run wrote them); they go in as they are.
  body.pop_back();
  body += ",\"breadcrumbs\":";
  body += breadcrumbs.empty() ? std::string_view("{\"values\":[]}") : breadcrumbs;
  body += '}';

  return fmt::format("{{\"event_id\":\"{}\"}}\n{{\"type\":\"event\",\"length\":{}}}\n{}\n", event_id, body.size(),
                     body);
}

std::optional<std::string> envelope_event_id(std::string_view envelope) {
  constexpr std::string_view key = "{\"event_id\":\"";
  if (!envelope.starts_with(key)) return std::nullopt;
  std::size_t end = envelope.find('"', key.size());
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(envelope.substr(key.size(), end - key.size()));
}

}  // namespace xcrash_reporter
