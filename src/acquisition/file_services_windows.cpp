// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acquisition/error.h"
#include "acquisition/file_services.h"
#include "acquisition/lock_rule.h"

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
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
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

// The processes that have the file open, as ntdll lists them (FileProcessIdsUsingFileInformation);
// nothing where the system cannot tell (Wine 8 answers STATUS_NOT_IMPLEMENTED).
std::optional<std::vector<std::uint64_t>> ProcessesUsing(HANDLE file) {
  struct IoStatusBlock {
    union {
      LONG status;
      PVOID pointer;
    };
    ULONG_PTR information;
  };
  using QueryInformationFile = LONG(NTAPI*)(HANDLE, IoStatusBlock*, PVOID, ULONG, int);
  constexpr int kFileProcessIdsUsingFileInformation = 47;
  constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004L);
  static const auto query = [] {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    const FARPROC found = ntdll ? ::GetProcAddress(ntdll, "NtQueryInformationFile") : nullptr;
    return found ? std::bit_cast<QueryInformationFile>(found) : nullptr;
  }();
  if (!query) return std::nullopt;
  // The answer: a count of 32 bits, then one pointer-sized process id per process.
  std::vector<ULONG_PTR> answer(64);
  for (;;) {
    IoStatusBlock status{};
    const LONG result =
        query(file, &status, answer.data(), static_cast<ULONG>(answer.size() * sizeof(ULONG_PTR)),
              kFileProcessIdsUsingFileInformation);
    if (result == kInfoLengthMismatch && answer.size() < (1u << 16)) {
      answer.resize(answer.size() * 4);
      continue;
    }
    if (result < 0) return std::nullopt;
    const std::size_t count =
        std::min<std::size_t>(static_cast<ULONG>(answer[0]), answer.size() - 1);
    return std::vector<std::uint64_t>(answer.begin() + 1, answer.begin() + 1 + count);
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

// Whether the file open as `file` holds a beginning of `bytes` and nothing else.
bool HoldsOnlyBeginningOf(HANDLE file, std::string_view bytes) {
  // One byte more than `bytes` tells a longer file.
  std::string held(bytes.size() + 1, '\0');
  std::size_t done = 0;
  while (done < held.size()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(done);
    DWORD got = 0;
    if (!::ReadFile(file, held.data() + done, static_cast<DWORD>(held.size() - done), &got, &at)) {
      if (::GetLastError() != ERROR_HANDLE_EOF) return false;
      break;
    }
    if (got == 0) break;
    done += got;
  }
  held.resize(done);
  return bytes.starts_with(held);
}

// Copies bytes of `in` from `offset` on to `out` at its file position: `length` bytes, or up to
// the end of `in` when no length is given.
// Throws Error: Stream read error, Stream write error
std::uint64_t CopyBytes(HANDLE in, std::uint64_t offset, HANDLE out,
                        std::optional<std::uint64_t> length,
                        const std::function<void(std::uint64_t)>& written = {}) {
  std::vector<char> buffer(1 << 16);
  std::uint64_t done = 0;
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
    if (got == 0) return done;
    if (!WriteAll(out, buffer.data(), got)) throw StreamWriteError();
    offset += got;
    done += got;
    if (length) *length -= got;
    if (written) written(done);
  }
  return done;
}

}  // namespace

std::string SystemErrorText(int system_error) {
  char* text = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(system_error), 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  std::string reason(text ? text : "", length);
  ::LocalFree(text);
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
    reason.pop_back();
  if (reason.empty()) reason = "System error " + std::to_string(system_error) + ".";
  return reason;
}

bool FileExists(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFileLocked(const std::filesystem::path& path) {
  if (!FileExists(path)) return false;
  // No data access: this handle takes part in no share-mode check, so it refuses no one.
  Handle file(OpenExisting(path, FILE_READ_ATTRIBUTES, kShareAll));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info)) return true;
  LockFacts facts;
  facts.read_only = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (const auto users = ProcessesUsing(file.get())) {
    facts.users = ClassifyFileUsers(*users, ::GetCurrentProcessId());
  } else if (!facts.read_only) {
    // Every share mode: a writer that shares (as WSJT-X does) is let in meanwhile.
    facts.shared_open_succeeded =
        Handle(OpenExisting(path, GENERIC_READ | GENERIC_WRITE, kShareAll)).valid();
  }
  return CountsAsLocked(facts);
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
    throw CannotOpenFile(path, static_cast<int>(::GetLastError()));
  }
}

InputFile::InputFile(const std::filesystem::path& path, WrittenByAnother)
    : handle_(reinterpret_cast<std::intptr_t>(OpenExisting(path, GENERIC_READ, kShareAll))) {
  if (reinterpret_cast<HANDLE>(handle_) == INVALID_HANDLE_VALUE) {
    throw CannotOpenFile(path, static_cast<int>(::GetLastError()));
  }
}

// Text files are read sharing nothing with writers; this program's own writer of the file must
// be let in.
InputFile::InputFile(const std::filesystem::path& path, WhileWritten)
    : handle_(reinterpret_cast<std::intptr_t>(
          OpenExisting(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE))) {
  if (reinterpret_cast<HANDLE>(handle_) == INVALID_HANDLE_VALUE) {
    throw CannotOpenFile(path, static_cast<int>(::GetLastError()));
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

// Others may read, write and delete the file meanwhile: a log seeded here may be WSJT-X's.
OutputFile::OutputFile(const std::filesystem::path& path, const std::filesystem::path& shown_as)
    : path_(path),
      handle_(reinterpret_cast<std::intptr_t>(::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll,
                                                            nullptr, CREATE_ALWAYS,
                                                            FILE_ATTRIBUTE_NORMAL, nullptr))) {
  if (reinterpret_cast<HANDLE>(handle_) == INVALID_HANDLE_VALUE) {
    throw CannotCreateFile(shown_as, static_cast<int>(::GetLastError()));
  }
}

namespace {

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// The file opened by its name when it is still the file `identity` describes.
HANDLE OpenSameFile(const std::filesystem::path& path, DWORD access,
                    const BY_HANDLE_FILE_INFORMATION& identity) {
  Handle file(OpenExisting(path, access, kShareAll));
  BY_HANDLE_FILE_INFORMATION now{};
  if (!file.valid() || !::GetFileInformationByHandle(file.get(), &now) ||
      !SameFile(now, identity)) {
    return INVALID_HANDLE_VALUE;
  }
  return file.Release();
}

}  // namespace

bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes) {
  // Appended, never written at an offset: another program (WSJT-X) may append to the file from
  // the moment it exists, and none of its lines may be overwritten. No deleting access is held
  // meanwhile: WSJT-X opens its log without sharing that.
  constexpr DWORD kAccess = FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE;
  const HANDLE created = ::CreateFileW(path.c_str(), kAccess, kShareAll, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
  if (created == INVALID_HANDLE_VALUE) {
    const DWORD reason = ::GetLastError();
    if ((reason == ERROR_FILE_EXISTS || reason == ERROR_ALREADY_EXISTS) && FileExists(path)) {
      return false;
    }
    throw CannotCreateFile(path, static_cast<int>(reason));
  }
  Handle file(created);
  BY_HANDLE_FILE_INFORMATION identity{};
  if (::GetFileInformationByHandle(file.get(), &identity) &&
      WriteAll(file.get(), bytes.data(), bytes.size()) && file.Close()) {
    return true;
  }
  // The file the failed write leaves is taken back only while it is the one created here and
  // holds nothing but a beginning of what was written: a line another program has appended keeps
  // it. Reopened by its name when the failure was the closing.
  Handle reopened(file.valid() ? INVALID_HANDLE_VALUE : OpenSameFile(path, kAccess, identity));
  const HANDLE held = file.valid() ? file.get() : reopened.get();
  if (held == INVALID_HANDLE_VALUE || !HoldsOnlyBeginningOf(held, bytes)) {
    throw NewFileWriteError(path, NewFileFate::kKept);
  }
  Handle removing(OpenSameFile(path, DELETE, identity));
  FILE_DISPOSITION_INFO remove{};
  remove.DeleteFile = TRUE;
  if (!removing.valid() ||
      !::SetFileInformationByHandle(removing.get(), FileDispositionInfo, &remove, sizeof remove)) {
    throw NewFileWriteError(path, NewFileFate::kNotRemoved, static_cast<int>(::GetLastError()));
  }
  throw NewFileWriteError(path, NewFileFate::kRemoved);
}

OutputFile::~OutputFile() { Handle closed(reinterpret_cast<HANDLE>(handle_)); }

void OutputFile::Write(std::string_view bytes) {
  if (!WriteAll(reinterpret_cast<HANDLE>(handle_), bytes.data(), bytes.size())) {
    throw StreamWriteError();
  }
}

std::uint64_t OutputFile::WriteContentOf(const std::filesystem::path& from,
                                         const std::function<void(std::uint64_t)>& written) {
  Handle source(OpenExisting(from, GENERIC_READ, kShareAll));
  if (!source.valid()) throw CannotOpenFile(from, static_cast<int>(::GetLastError()));
  return CopyBytes(source.get(), 0, reinterpret_cast<HANDLE>(handle_), std::nullopt, written);
}

void OutputFile::Close() {
  Handle file(reinterpret_cast<HANDLE>(
      std::exchange(handle_, reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE))));
  if (!file.Close()) throw StreamWriteError();
}

std::error_code MoveFileOver(const std::filesystem::path& from,
                             const std::filesystem::path& to) noexcept {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
  return {static_cast<int>(::GetLastError()), std::system_category()};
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
