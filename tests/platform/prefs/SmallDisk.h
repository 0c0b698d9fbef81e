// A real small disk for store tests: a tmpfs of a few hundred KB mounted on a fresh folder,
// which can be filled to the last byte and freed again. Mounting needs root (or the right to
// mount); without it `Skipped()` says why and the test skips.
#pragma once

#include <errno.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

class SmallDisk {
 public:
  explicit SmallDisk(const std::string& size = "200k") {
    if (geteuid() != 0) {
      m_skip = "mounting a small tmpfs needs root";
      return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "beamtown-disk-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      m_skip = std::string("no folder to mount on: ") + std::strerror(errno);
      return;
    }
    m_path = pattern;
    if (mount("tmpfs", m_path.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
      m_skip = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      rmdir(m_path.c_str());
      m_path.clear();
      return;
    }
    m_mounted = true;
  }
  ~SmallDisk() {
    if (m_mounted) umount2(m_path.c_str(), MNT_DETACH);
    if (!m_path.empty()) rmdir(m_path.c_str());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  /// Why the disk could not be made; empty when it is mounted.
  const std::string& Skipped() const { return m_skip; }
  const std::string& Path() const { return m_path; }

  /// Fills every free byte with a file of its own.
  void Fill() {
    std::ofstream out(Filler(), std::ios::binary | std::ios::app);
    const std::string block(4096, 'f');
    while (out.write(block.data(), block.size())) out.flush();
    // The last partial block: byte by byte until the disk refuses.
    out.clear();
    while (out.put('f') && out.flush()) {
    }
  }
  void Free() { std::filesystem::remove(Filler()); }

 private:
  std::string Filler() const { return m_path + "/filler"; }

  std::string m_path;
  std::string m_skip;
  bool m_mounted = false;
};
