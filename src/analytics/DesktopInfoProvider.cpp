/*
 * Answers each device question from the platform or the package settings and falls back to the
 * placeholder provider through one shared helper, Or. The advertising id, the screen and the
 * storage are kept after reading, so the getters that share a reading agree with each other. The
 * other platform facts are asked for on each call.
 */
#include "analytics/DesktopInfoProvider.h"

#include <cstdio>

#include "platform/core/Log.h"

namespace Lumet {

// The set insert tells whether `what` is new, so the first miss warns and later ones stay quiet.
// Getters passing the same label share one warning: width, height and density all use "screen".
template <class T>
T DesktopInfoProvider::Or(const std::optional<T>& fact, const char* what, T placeholder) {
  if (fact) return *fact;
  if (m_warned.insert(what).second) bt::Log::Warning("Device info: the {} cannot be read here; a placeholder is used", what);
  return placeholder;
}

std::string DesktopInfoProvider::GetAdvertiserId() {
  // Only a successful read is kept; after a failure the optional stays empty and the next call
  // tries again.
  if (!m_advertisingId) m_advertisingId = bt::DeviceFacts::AdvertisingId(m_package.dataFolder);
  return Or(m_advertisingId, "advertising id", m_placeholder.GetAdvertiserId());
}

std::string DesktopInfoProvider::GetAppPkgName() {
  // An empty setting counts as unreadable, so it gives the placeholder name rather than an empty
  // string.
  return Or(m_package.name.empty() ? std::nullopt : std::optional(m_package.name), "package name",
            m_placeholder.GetAppPkgName());
}

std::string DesktopInfoProvider::GetPkgVerCode() {
  return Or(m_package.versionCode.empty() ? std::nullopt : std::optional(m_package.versionCode), "version code",
            m_placeholder.GetPkgVerCode());
}

std::string DesktopInfoProvider::GetPkgInfoVerName() {
  return Or(m_package.versionName.empty() ? std::nullopt : std::optional(m_package.versionName), "version name",
            m_placeholder.GetPkgInfoVerName());
}

std::string DesktopInfoProvider::GetOsVersion() {
  return Or(bt::DeviceFacts::OsVersion(), "system version", m_placeholder.GetOsVersion());
}

std::string DesktopInfoProvider::GetDevModelName() {
  return Or(bt::DeviceFacts::MachineModel(), "machine model", m_placeholder.GetDevModelName());
}

std::string DesktopInfoProvider::GetLocale() {
  return Or(bt::DeviceFacts::LocaleName(), "locale", m_placeholder.GetLocale());
}

std::string DesktopInfoProvider::GetDevTimezoneAbv() {
  return Or(bt::DeviceFacts::TimeZoneAbbreviation(), "time zone abbreviation", m_placeholder.GetDevTimezoneAbv());
}

std::string DesktopInfoProvider::GetDevTimezone() {
  return Or(bt::DeviceFacts::TimeZoneName(), "time zone", m_placeholder.GetDevTimezone());
}

int64_t DesktopInfoProvider::GetScreenWidth() {
  // The outer optional records that the screen was asked for, the inner one whether it was found.
  // A failed read is kept too and is not repeated.
  if (!m_screen) m_screen = bt::DeviceFacts::PrimaryScreen();
  return *m_screen ? (*m_screen)->width : Or<int64_t>(std::nullopt, "screen", m_placeholder.GetScreenWidth());
}

int64_t DesktopInfoProvider::GetScreenHeight() {
  if (!m_screen) m_screen = bt::DeviceFacts::PrimaryScreen();
  return *m_screen ? (*m_screen)->height : Or<int64_t>(std::nullopt, "screen", m_placeholder.GetScreenHeight());
}

std::string DesktopInfoProvider::GetScreenDensity() {
  if (!m_screen) m_screen = bt::DeviceFacts::PrimaryScreen();
  if (!*m_screen) return Or<std::string>(std::nullopt, "screen", m_placeholder.GetScreenDensity());
  char text[16];
  // One decimal, in the same form as the placeholder: a density of 2 gives "2.0" and 1.5 gives
  // "1.5".
  std::snprintf(text, sizeof text, "%.1f", (*m_screen)->density);
  return text;
}

int64_t DesktopInfoProvider::GetCpuCores() {
  return Or(bt::DeviceFacts::CpuCores(), "CPU core count", m_placeholder.GetCpuCores());
}

int64_t DesktopInfoProvider::GetExtStorageSize() {
  // Total and available size come from this single reading, so the available figure does not
  // follow later changes on the disk.
  if (!m_storage) m_storage = bt::DeviceFacts::StorageOf(m_package.dataFolder);
  return *m_storage ? (*m_storage)->totalGb : Or<int64_t>(std::nullopt, "storage", m_placeholder.GetExtStorageSize());
}

int64_t DesktopInfoProvider::GetAvlStorageSize() {
  if (!m_storage) m_storage = bt::DeviceFacts::StorageOf(m_package.dataFolder);
  return *m_storage ? (*m_storage)->availableGb
                    : Or<int64_t>(std::nullopt, "storage", m_placeholder.GetAvlStorageSize());
}

}  // namespace Lumet
