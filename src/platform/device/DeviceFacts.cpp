/*
 * Answers questions about the device from system calls, environment variables, small system files
 * and SDL, with separate browser variants for some of them. The queries keep no state in memory
 * and can be called in any order, except that the screen query needs SDL's video started first. A
 * source that fails or gives nothing usable becomes an empty optional. Only the advertising id
 * writes anything: it reads its file back through the same line reader as the system files and
 * makes a new id when that text is no UUID.
 */
#include "platform/device/DeviceFacts.h"

#include <SDL.h>
#include <sys/utsname.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace bt {

namespace {

namespace fs = std::filesystem;

// A file that is missing, empty or blank in its first line gives nullopt, so callers need no check
// of their own. Trailing spaces and a carriage return are cut, or a kept id could fail the exact
// length test in IsUuid.
std::optional<std::string> FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  if (line.empty()) return std::nullopt;
  return line;
}

// Checks the 8-4-4-4-12 shape only; hex digits of either case pass, and the version and variant
// bits are not looked at.
bool IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (text[i] == '-')) return false;
    if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::string NewUuid() {
  std::random_device entropy;
  std::mt19937_64 draw((static_cast<uint64_t>(entropy()) << 32) ^ entropy());
  uint64_t high = draw(), low = draw();
  // The lowest 16 bits of `high` print as the third group, so this makes that group start with 4;
  // the next line makes the fourth start with 8, 9, a or b.
  high = (high & ~0xF000ull) | 0x4000ull;                   // version 4
  low = (low & ~(3ull << 62)) | (2ull << 62);               // variant 10
  // 36 characters and the terminating null.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The browser's platform (the page's system is not visible to it).
std::optional<std::string> DeviceFacts::OsVersion() {
  char text[128] = {};
  EM_ASM({
    const platform = (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || "";
    stringToUTF8("Web " + platform, $0, $1);
  }, text, static_cast<int>(sizeof text));
  return std::string(text);
}
#else
std::optional<std::string> DeviceFacts::OsVersion() {
  utsname name{};
  if (uname(&name) != 0) return std::nullopt;
  return std::string(name.sysname) + " " + name.release;
}
#endif

#ifdef __EMSCRIPTEN__
std::optional<std::string> DeviceFacts::MachineModel() { return std::nullopt; }
#else
std::optional<std::string> DeviceFacts::MachineModel() {
  return FirstLine("/sys/devices/virtual/dmi/id/product_name");
}
#endif

std::optional<std::string> DeviceFacts::LocaleName() {
  // The first variable that is set and not empty decides, even when it names no language: LC_ALL=C
  // with LANG=de_DE.UTF-8 gives nullopt, not "de_DE".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string locale = value;
    // Without a '.' or '@' the search gives npos and the whole name stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
    return locale;
  }
  return std::nullopt;
}

std::optional<std::string> DeviceFacts::TimeZoneAbbreviation() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return std::nullopt;
  char text[16];
  // strftime returns 0 both when the text does not fit and when the zone has no abbreviation; the
  // buffer must not be used then.
  if (std::strftime(text, sizeof text, "%Z", &local) == 0) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> DeviceFacts::TimeZoneName() {
  // TZ overrides the system's setting, so it is asked first. Its value is passed on as it stands,
  // less a leading colon, so a rule such as "CET-1CEST" comes back instead of a zone name.
  if (const char* tz = std::getenv("TZ"); tz && *tz) return std::string(*tz == ':' ? tz + 1 : tz);
  if (auto name = FirstLine("/etc/timezone")) return name;
  std::error_code ec;
  fs::path target = fs::read_symlink("/etc/localtime", ec);
  if (ec) return std::nullopt;
  const std::string text = target.string();
  const size_t at = text.find("zoneinfo/");
  if (at == std::string::npos) return std::nullopt;
  // 9 is the length of "zoneinfo/": a link to /usr/share/zoneinfo/Europe/Berlin gives
  // "Europe/Berlin".
  return text.substr(at + 9);
}

std::optional<DeviceFacts::Screen> DeviceFacts::PrimaryScreen() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return std::nullopt;
  Screen screen{mode.w, mode.h, 1.0f};
  float dpi = 0.0f;
  // A display that tells no dpi keeps density 1; 240 dpi gives 1.5.
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) screen.density = dpi / 160.0f;
  return screen;
}

#ifdef __EMSCRIPTEN__
std::optional<int64_t> DeviceFacts::CpuCores() {
  const int cores = EM_ASM_INT({ return navigator.hardwareConcurrency || 0; });
  if (cores <= 0) return std::nullopt;
  return static_cast<int64_t>(cores);
}
#else
std::optional<int64_t> DeviceFacts::CpuCores() {
  // The standard library returns 0 when it cannot tell the number.
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores == 0) return std::nullopt;
  return static_cast<int64_t>(cores);
}
#endif

#ifdef __EMSCRIPTEN__
// The origin's share of the browser's storage, which the page asked for before the game started
// (navigator.storage.estimate answers only later than a call could wait).
std::optional<DeviceFacts::Storage> DeviceFacts::StorageOf(const std::string&) {
  constexpr double kGb = 1024.0 * 1024 * 1024;
  // -1 stands for an estimate that is not there, which keeps it apart from a real quota of 0.
  const double quota = EM_ASM_DOUBLE({ return Module.beamtownStorage ? Module.beamtownStorage.quota : -1; });
  const double usage = EM_ASM_DOUBLE({ return Module.beamtownStorage ? Module.beamtownStorage.usage : 0; });
  if (quota < 0.0) return std::nullopt;
  return Storage{static_cast<int64_t>(quota / kGb), static_cast<int64_t>((quota - usage) / kGb)};
}
#else
std::optional<DeviceFacts::Storage> DeviceFacts::StorageOf(const std::string& folder) {
  std::error_code ec;
  // Climbs to the nearest existing parent: for a missing relative "saves/new" it tries "saves",
  // then runs empty, and "." is asked below. An earlier error left in `ec` does not matter, as
  // fs::space sets it anew.
  fs::path at = folder.empty() ? fs::current_path(ec) : fs::path(folder);
  while (!at.empty() && !fs::exists(at, ec)) at = at.parent_path();  // the folder may not exist yet
  const fs::space_info space = fs::space(at.empty() ? fs::path(".") : at, ec);
  if (ec) return std::nullopt;
  constexpr int64_t kGb = 1024ll * 1024 * 1024;
  // Integer division rounds down, so 1.9 GB free reads as 1.
  return Storage{static_cast<int64_t>(space.capacity) / kGb, static_cast<int64_t>(space.available) / kGb};
}
#endif

// A file whose first line is not a UUID counts as absent and is overwritten with a new id.
std::optional<std::string> DeviceFacts::AdvertisingId(const std::string& folder) {
  const fs::path file = fs::path(folder) / "advertising_id";
  if (auto kept = FirstLine(file.c_str()); kept && IsUuid(*kept)) return kept;
  std::error_code ec;
  // A failure here is not checked, because the file then cannot be opened and the stream test
  // below catches it.
  fs::create_directories(folder, ec);
  const std::string id = NewUuid();
  std::ofstream out(file, std::ios::trunc);
  out << id << '\n';
  // Flushed before the test so that a failed write shows up in time; otherwise an id would be
  // handed out that the next start could not find.
  out.flush();
  if (!out) return std::nullopt;
  return id;
}

}  // namespace bt
