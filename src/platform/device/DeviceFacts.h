// Facts of the device the game runs on, read from the operating system. Each query answers
// nothing when the fact cannot be read here (a container without DMI data, no display yet),
// and the caller chooses the placeholder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bt {

class DeviceFacts {
 public:
  struct Screen {
    int64_t width = 0;   // [pixels]
    int64_t height = 0;  // [pixels]
    float density = 1.0f;  // dots per inch / 160
  };
  struct Storage {
    int64_t totalGb = 0;
    int64_t availableGb = 0;
  };

  /// System name and release, e.g. "Linux 6.1.0-18-amd64".
  static std::optional<std::string> OsVersion();
  /// The machine's product name, where the firmware tells it.
  static std::optional<std::string> MachineModel();
  /// The locale of messages, e.g. "en_GB" (encoding and modifier cut off).
  static std::optional<std::string> LocaleName();
  /// The local time zone's abbreviation now, e.g. "CET".
  static std::optional<std::string> TimeZoneAbbreviation();
  /// The local time zone's name, e.g. "Europe/Berlin".
  static std::optional<std::string> TimeZoneName();
  /// The primary display (only once the window's video system runs).
  static std::optional<Screen> PrimaryScreen();
  static std::optional<int64_t> CpuCores();
  /// The file system holding `folder` [whole GB].
  static std::optional<Storage> StorageOf(const std::string& folder);
  /// A random UUID made on first use and kept in `folder`/advertising_id for the install.
  static std::optional<std::string> AdvertisingId(const std::string& folder);
};

}  // namespace bt
