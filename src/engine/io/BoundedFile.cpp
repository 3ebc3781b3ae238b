/*
 * Reads a whole regular file into a string, or throws std::runtime_error with the path and the
 * reason. Both platform versions leave room for one byte beyond maxBytes, so an oversized file is
 * noticed without reading it to its end.
 */
#include "engine/io/BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#if defined(_WIN32)
#include <fstream>
#include <sstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Engine {

namespace {

[[noreturn]] void Refuse(const std::filesystem::path& path, const std::string& why) {
    throw std::runtime_error(path.string() + ": cannot be read: " + why);
}

std::string TooLarge(std::size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

} // namespace

#if defined(_WIN32)

std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // With an error code, status does not throw; a missing file passes both checks and is refused
    // at the open.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status))
        Refuse(path, "it is a folder");
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        Refuse(path, "it is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Refuse(path, std::strerror(errno));
    // With maxBytes 10, a file of 11 bytes or more fills all 11 and is refused. A shorter one sets
    // eof and fail but not bad.
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        Refuse(path, std::strerror(errno));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes)
        Refuse(path, TooLarge(maxBytes));
    return text;
}

#else

std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO with no writer does not wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        Refuse(path, std::strerror(errno));
    // Closes the descriptor on every way out, including Refuse's throw.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        Refuse(path, std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        Refuse(path, "it is a folder");
    if (!S_ISREG(info.st_mode))
        Refuse(path, "it is not a regular file");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        Refuse(path, TooLarge(maxBytes));
    // The size is read as it comes: the file may change meanwhile.
    std::string text;
    // The spare byte lets a 100-byte file finish without growing: one read can fill 100, the next
    // gets 0.
    text.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == text.size()) {
            if (used > maxBytes)
                Refuse(path, TooLarge(maxBytes));
            // Always larger than used, since a zero-length read would look like the end of the
            // file. With maxBytes 10000 and used 1 it gives 4098, then at most 10001.
            text.resize(std::min(maxBytes + 1, used * 2 + 4096));
        }
        const ssize_t got = ::read(fd, text.data() + used, text.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Refuse(path, std::strerror(errno));
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    if (used > maxBytes)
        Refuse(path, TooLarge(maxBytes));
    text.resize(used);
    return text;
}

#endif

} // namespace Engine
