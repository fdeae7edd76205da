#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "acquisition/error.h"
#include "acquisition/file_services.h"

namespace merrowin {
namespace {

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // False when the system reports that written bytes were lost.
  bool Close() { return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }

 private:
  HANDLE handle_;
};

HANDLE OpenExisting(const std::filesystem::path& path, DWORD access, DWORD share) {
  return ::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::int64_t LocalSecondsOf(const FILETIME& local) {
  ULARGE_INTEGER ticks;
  ticks.LowPart = local.dwLowDateTime;
  ticks.HighPart = local.dwHighDateTime;
  // FILETIME counts 100 ns steps from 1601-01-01; count seconds from 1970-01-01 instead.
  return static_cast<std::int64_t>(ticks.QuadPart / 10'000'000ULL) - 11'644'473'600LL;
}

bool ReadInformation(const std::filesystem::path& path, BY_HANDLE_FILE_INFORMATION& info) {
  Handle file(OpenExisting(path, 0, kShareAll));
  return file.valid() && ::GetFileInformationByHandle(file.get(), &info) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The C runtime's reading of the error, so that a file is refused for reading in the same words
// as for writing: another program's share mode is "Permission denied" too.
int ErrorNumber(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    default:
      return EIO;
  }
}

bool WriteAll(HANDLE file, const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, data, want, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

// Copies bytes of `in` from `offset` on to `out` at its file position: `length` bytes, or up to
// the end of `in` when no length is given.
// Throws Error: Stream read error, Stream write error
void CopyBytes(HANDLE in, std::uint64_t offset, HANDLE out, std::optional<std::uint64_t> length) {
  std::vector<char> buffer(1 << 16);
  while (!length || *length > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD want = static_cast<DWORD>(length ? std::min<std::uint64_t>(*length, buffer.size())
                                                 : buffer.size());
    DWORD got = 0;
    if (!::ReadFile(in, buffer.data(), want, &got, &at) && ::GetLastError() != ERROR_HANDLE_EOF) {
      throw StreamReadError();
    }
    if (got == 0 && length) throw StreamReadError();
    if (got == 0) return;
    if (!WriteAll(out, buffer.data(), got)) throw StreamWriteError();
    offset += got;
    if (length) *length -= got;
  }
}

}  // namespace

bool FileExists(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFileLocked(const std::filesystem::path& path) {
  if (!FileExists(path)) return false;
  Handle file(OpenExisting(path, GENERIC_READ | GENERIC_WRITE, 0));
  return !file.valid();
}

FileTime GetFileTime(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FILETIME local;
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
      !::FileTimeToLocalFileTime(&data.ftLastWriteTime, &local)) {
    throw InvalidDateEncode();
  }
  return ToFileTime(LocalSecondsOf(local));
}

FileTime CurrentLocalTime() {
  FILETIME utc, local;
  ::GetSystemTimeAsFileTime(&utc);
  ::FileTimeToLocalFileTime(&utc, &local);
  return FileTime{LocalSecondsOf(local)};
}

std::optional<FileStamp> GetFileStamp(const std::filesystem::path& path) noexcept {
  BY_HANDLE_FILE_INFORMATION info;
  if (!ReadInformation(path, info)) return std::nullopt;
  const std::uint64_t ticks = (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                              info.ftLastWriteTime.dwLowDateTime;
  return FileStamp{
      {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow},
      (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
      (static_cast<std::int64_t>(ticks) - 116'444'736'000'000'000LL) * 100};
}

InputFile::InputFile(const std::filesystem::path& path)
    : handle_(reinterpret_cast<std::intptr_t>(OpenExisting(path, GENERIC_READ, FILE_SHARE_READ))) {
  if (reinterpret_cast<HANDLE>(handle_) == INVALID_HANDLE_VALUE) {
    throw CannotOpenFile(path, ErrorNumber(::GetLastError()));
  }
}

InputFile::~InputFile() { ::CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

std::size_t InputFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    OVERLAPPED at{};
    const std::uint64_t position = offset + done;
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), buffer + done, want, &got, &at)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      throw StreamReadError();
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

// Others may read and write the file meanwhile, as the C runtime's files allow.
OutputFile::OutputFile(const std::filesystem::path& path, const std::filesystem::path& shown_as)
    : handle_(reinterpret_cast<std::intptr_t>(
          ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))) {
  if (reinterpret_cast<HANDLE>(handle_) == INVALID_HANDLE_VALUE) {
    throw CannotCreateFile(shown_as, ErrorNumber(::GetLastError()));
  }
}

OutputFile::~OutputFile() { Handle closed(reinterpret_cast<HANDLE>(handle_)); }

void OutputFile::Write(std::string_view bytes) {
  if (!WriteAll(reinterpret_cast<HANDLE>(handle_), bytes.data(), bytes.size())) {
    throw StreamWriteError();
  }
}

void OutputFile::WriteContentOf(const std::filesystem::path& from) {
  Handle source(OpenExisting(from, GENERIC_READ, kShareAll));
  if (!source.valid()) throw CannotOpenFile(from, ErrorNumber(::GetLastError()));
  CopyBytes(source.get(), 0, reinterpret_cast<HANDLE>(handle_), std::nullopt);
}

void OutputFile::Close() {
  Handle file(reinterpret_cast<HANDLE>(
      std::exchange(handle_, reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE))));
  if (!file.Close()) throw StreamWriteError();
}

bool AppendFileRange(const std::filesystem::path& from, std::uint64_t offset, std::uint64_t length,
                     const std::filesystem::path& to) noexcept {
  Handle source(OpenExisting(from, GENERIC_READ, kShareAll));
  Handle target(OpenExisting(to, GENERIC_WRITE, FILE_SHARE_READ));
  if (!source.valid() || !target.valid()) return false;
  LARGE_INTEGER old_end;
  if (!::GetFileSizeEx(target.get(), &old_end) ||
      !::SetFilePointerEx(target.get(), old_end, nullptr, FILE_BEGIN)) {
    return false;
  }
  try {
    CopyBytes(source.get(), offset, target.get(), length);
    return target.Close();
  } catch (...) {
  }
  // Never leave a copy that is only partly brought up to date.
  ::SetFilePointerEx(target.get(), old_end, nullptr, FILE_BEGIN);
  ::SetEndOfFile(target.get());
  return false;
}

}  // namespace merrowin
