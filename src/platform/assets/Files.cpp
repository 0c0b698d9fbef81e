/*
 * Reads a file into a string under a size limit and replaces a file in one step through a
 * temporary. The reader opens first and then checks the descriptor it holds, so type, size and
 * contents all belong to the same file. The writer touches the target only by a rename, once the
 * bytes have been flushed. Both report failure by return value and fill the error text only if the
 * caller passed a place for it.
 */
#include "platform/assets/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace bt {

std::optional<std::string> ReadFileBytes(const std::string& path, std::string* error, size_t maxBytes) {
  auto refuse = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Non-blocking, so a FIFO in the file's place cannot hold the open; fstat then judges what
  // was opened, not what the name pointed to a moment before.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse("cannot read " + path + " (" + (errno == ENOENT ? "no such file" : std::strerror(errno)) + ")");
  // Declared straight after the open succeeds, so every return below closes the descriptor.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refuse("cannot read " + path + " (" + std::strerror(errno) + ")");
  if (!S_ISREG(info.st_mode)) return refuse("cannot read " + path + " (it is not a regular file)");
  // The limit itself is allowed: with maxBytes 10, a file of 10 bytes passes and one of 11 is
  // refused.
  if (static_cast<uint64_t>(info.st_size) > maxBytes)
    return refuse("cannot read " + path + " (it is larger than " + std::to_string(maxBytes) + " bytes)");
  std::string bytes;
  // The reported size only sets the reservation; the loop reads until read returns 0, so a file
  // that shrinks or grows meanwhile still yields what was really there.
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal arrived before any data did; nothing was consumed, so the read is repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refuse("cannot read " + path + " (" + std::strerror(errno) + ")");
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() > maxBytes)
      return refuse("cannot read " + path + " (it is larger than " + std::to_string(maxBytes) + " bytes)");
  }
  return bytes;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  // In the target's own folder, since a rename cannot cross file systems.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out.is_open()) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors, such as a full disk, while the old target is still
    // untouched.
    if (!out.is_open() || !out.flush()) {
      if (error) *error = "cannot write " + path;
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  // The stream was closed at the end of the block above, before the rename.
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    if (error) *error = "cannot write " + path + " (" + ec.message() + ")";
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace bt
