#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

extern char** environ;

namespace gb {
namespace {

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters RFC 3986 lets a URL hold. Everything else (spaces, quotes, '<', '|', '`',
// backslashes, control and non-ASCII bytes) has to be percent-encoded by whoever wrote the address,
// so seeing one raw means the address was not meant for us. The launcher is itself a shell script,
// so the less it is handed, the better.
bool IsUrlChar(char c) {
  if (IsAsciiLetterOrDigit(c)) return true;
  static constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=%";
  return kOthers.find(c) != std::string_view::npos;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// A port is 1 to 65535: five digits alone would let 99999 through.
bool IsPort(std::string_view port) {
  if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit))
    return false;
  int value = 0;
  for (char c : port) value = value * 10 + (c - '0');
  return value >= 1 && value <= 65535;
}

// The part between "//" and the path. Credentials are refused outright: the game never needs them,
// and "https://our.store@elsewhere.example" is the classic way to disguise where a link goes.
bool IsHostAndPort(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return false;
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    std::string_view address = authority.substr(1, close - 1);
    std::string_view after = authority.substr(close + 1);
    bool addressOk = !address.empty() && std::all_of(address.begin(), address.end(), [](char c) {
      return IsHexDigit(c) || c == ':' || c == '.';
    });
    if (!addressOk) return false;
    return after.empty() || (after.front() == ':' && IsPort(after.substr(1)));
  }
  size_t colon = authority.find(':');
  std::string_view host = authority.substr(0, colon);
  if (host.empty() || host.find_first_of("[]") != std::string_view::npos) return false;
  return colon == std::string_view::npos || IsPort(authority.substr(colon + 1));
}

// A refused address may hold anything, terminal escapes included; the log gets a bounded,
// printable rendering of it.
std::string Printable(std::string_view text) {
  constexpr size_t kShown = 200;
  std::string out;
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += static_cast<char>(byte);
    }
  }
  if (text.size() > kShown) out += "...";
  return out;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  if (!std::all_of(url.begin(), url.end(), IsUrlChar)) return false;
  size_t schemeLength;
  if (StartsWithIgnoringCase(url, "https://")) {
    schemeLength = 8;
  } else if (StartsWithIgnoringCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  std::string_view rest = url.substr(schemeLength);
  return IsHostAndPort(rest.substr(0, rest.find_first_of("/?#")));
}

UrlOpener::UrlOpener(bool openForReal, std::string launcher)
    : openForReal_(openForReal), launcher_(std::move(launcher)) {}

// Launchers still running are left alone; whatever is not reaped here goes to init when we exit.
UrlOpener::~UrlOpener() { ReapFinished(); }

bool UrlOpener::Open(std::string_view url) {
  ReapFinished();
  if (!IsOpenableUrl(url)) {
    log::warning("refused to open \"" + Printable(url) + "\": not a plain http(s) address");
    return false;
  }
  std::string address(url);
  if (openForReal_ && !Spawn(address)) return false;
  opened_.push_back(std::move(address));
  return true;
}

bool UrlOpener::Spawn(const std::string& url) {
  // The browser should start with nothing blocked and default signal handling, whatever the game
  // did to its own (an ignored SIGPIPE, say, would otherwise be inherited across exec).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // An argument vector, never a shell: the address reaches the launcher as one argument, exactly
  // as written. It cannot start with '-' because IsOpenableUrl demands the scheme first.
  std::string program = launcher_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int failure = posix_spawnp(&pid, launcher_.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (failure != 0) {
    log::warning("could not start " + launcher_ + " to open \"" + Printable(url) +
                 "\": " + std::generic_category().message(failure));
    return false;
  }
  running_.push_back(pid);
  return true;
}

// Reaps launchers that have finished, without waiting for the rest; called on every Open so
// finished ones do not linger as zombies.
void UrlOpener::ReapFinished() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    pid_t result = waitpid(pid, &status, WNOHANG);
    if (result == -1 && errno == EINTR) return false;
    // -1 otherwise means the child is not ours to wait for any more (SIGCHLD set to ignore
    // reaps children by itself), so there is nothing left to track.
    return result != 0;
  });
}

}  // namespace gb
