#pragma once

#include "platform/support/File.h"

#include <string>

class IQVBAsyncReader {
public:
    /// These two give S_FALSE when the file ends early.
    virtual HRESULT ReadAt(int64_t position, DWORD bytes, BYTE* buffer, DWORD* read) = 0;
    virtual HRESULT Read(DWORD bytes, BYTE* buffer, DWORD* read) = 0;
    /// E_FAIL for an empty file.
    virtual HRESULT Length(int64_t* total, int64_t* available) = 0;

protected:
    ~IQVBAsyncReader() = default;
};

class IQVBBaseFileWriter {
public:
    /// The number of bytes written, which is all of them; negative on failure.
    virtual int32_t Write(const void* data, DWORD bytes) = 0;

protected:
    ~IQVBBaseFileWriter() = default;
};

class IQVBBaseFileReader {
public:
    /// The number of bytes read; negative on failure.
    virtual int32_t Read(void* buffer, DWORD bytes) = 0;

protected:
    ~IQVBBaseFileReader() = default;
};

/// Positions and sizes are negative on failure.
class IQVBBaseFileControls {
public:
    /// `access` is GENERIC_READ or GENERIC_WRITE. Writing keeps what the file already holds.
    virtual HRESULT Open(const char* path, DWORD access) = 0;
    /// Fails when written data did not arrive.
    virtual HRESULT Close() = 0;
    /// These two return the new position.
    virtual int64_t Seek(int32_t low, int32_t high, DWORD method) = 0;
    virtual int32_t Seek32(int32_t distance, DWORD method) = 0;
    /// The low 32 bits of the size; all bits set on failure.
    virtual DWORD GetSize32() const = 0;
    /// Whole sectors of 2048 bytes.
    virtual int64_t GetSectorCount() const = 0;
    virtual int64_t GetSize64() const = 0;
    /// The path as it was given to the narrow or to the wide open; the other is empty.
    virtual const char* GetPathA() const = 0;
    virtual const wchar_t* GetPathW() const = 0;
    virtual DWORD GetAccessMode() const = 0;

protected:
    ~IQVBBaseFileControls() = default;
};

class CQVBFile final : public IQVBAsyncReader,
                       public IQVBBaseFileWriter,
                       public IQVBBaseFileReader,
                       public IQVBBaseFileControls {
public:
    /// Like Open, but writing empties the file first.
    HRESULT OpenW(const wchar_t* path, DWORD access);

    HRESULT ReadAt(int64_t position, DWORD bytes, BYTE* buffer, DWORD* read) override;
    HRESULT Read(DWORD bytes, BYTE* buffer, DWORD* read) override;
    HRESULT Length(int64_t* total, int64_t* available) override;

    int32_t Write(const void* data, DWORD bytes) override;
    int32_t Read(void* buffer, DWORD bytes) override;

    HRESULT Open(const char* path, DWORD access) override;
    HRESULT Close() override;
    int64_t Seek(int32_t low, int32_t high, DWORD method) override;
    int32_t Seek32(int32_t distance, DWORD method) override;
    DWORD GetSize32() const override { return static_cast<DWORD>(GetSize64()); }
    int64_t GetSectorCount() const override;
    int64_t GetSize64() const override;
    const char* GetPathA() const override { return m_narrowPath.c_str(); }
    const wchar_t* GetPathW() const override { return m_widePath.c_str(); }
    DWORD GetAccessMode() const override { return m_access; }

private:
    HRESULT OpenFile(const std::wstring& path, DWORD access, DWORD writeDisposition);

    File m_file;
    DWORD m_access = 0;
    std::string m_narrowPath;
    std::wstring m_widePath;
    int64_t m_cachedSize = 0;
};

/// Makes the bytes the whole content of a file, which is replaced only once all of them have arrived: after a failure
/// an older file of that name is as it was.
HRESULT SaveBytesToFile(const wchar_t* path, const void* data, size_t bytes);
