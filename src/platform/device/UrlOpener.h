// Hands web addresses to the desktop's browser, refusing anything that is not a plain http(s)
// address; headless runs only record what would have been opened.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace gb {

/// The longest address we hand on. Ours are short; a long one is a bug or an attack.
inline constexpr size_t kMaxUrlLength = 2048;

/// True for an absolute http:// or https:// address (scheme in any case) with a host, no
/// credentials, a numeric port if any, and only the printable ASCII characters a URL may hold.
bool IsOpenableUrl(std::string_view url);

class UrlOpener {
 public:
  /// With openForReal false, Open only records. `launcher` is looked up on PATH; tests swap it.
  explicit UrlOpener(bool openForReal, std::string launcher = "xdg-open");
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;
  UrlOpener(UrlOpener&&) = default;
  UrlOpener& operator=(UrlOpener&&) = default;

  /// Starts the launcher on `url` without waiting for it; false (and a warning) when the address
  /// is refused or the launcher cannot be started.
  bool Open(std::string_view url);
  /// Every address opened or recorded, oldest first.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool Spawn(const std::string& url);
  void ReapFinished();

  bool openForReal_;
  std::string launcher_;
  std::vector<std::string> opened_;
  std::vector<pid_t> running_;
};

}  // namespace gb
