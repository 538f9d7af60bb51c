// What the engine's callbacks receive. The layouts are fixed; each record has an ANSI and a UTF-16 form.
#pragma once

#include "platform/Win32.h"

#include <cstddef>
#include <cstdint>

template <class Char>
struct BatchProgressInfo {
    int32_t batchPermille;
    int32_t jobPermille;
    int32_t reserved1;
    int32_t jobIndex;
    int32_t sourceIndex;
    int32_t jobCount;
    int64_t jobBytes;
    int64_t batchBytes;
    Char outputFile[MAX_PATH];
    Char sourceFile[MAX_PATH];
    int32_t isMediaFile;
    int32_t isDvd;
    int32_t title;
    int32_t titleCount; ///< Always -1.
    int32_t chapter;
    int32_t chapterCount; ///< Always -1.
    int32_t reserved2[3];
    int32_t pass; ///< 1 or 2, and -1 in a job of one pass.
    int32_t passCount;
    int32_t reserved3;
};

template <class Char>
struct BatchErrorInfo {
    HRESULT result;
    Char errorText[160]; ///< The system's words for the result.
    Char message[80];    ///< The step that failed.
    Char outputFile[MAX_PATH];
    uint8_t reserved[MAX_PATH * sizeof(Char) + 32];
};

using BatchProgressInfoA = BatchProgressInfo<char>;
using BatchProgressInfoW = BatchProgressInfo<char16_t>;
using BatchErrorInfoA = BatchErrorInfo<char>;
using BatchErrorInfoW = BatchErrorInfo<char16_t>;

static_assert(sizeof(BatchProgressInfoA) == 608 && offsetof(BatchProgressInfoA, pass) == 596);
static_assert(sizeof(BatchProgressInfoW) == 1128 && offsetof(BatchProgressInfoW, jobBytes) == 24 &&
              offsetof(BatchProgressInfoW, isMediaFile) == 1080 && offsetof(BatchProgressInfoW, pass) == 1116);
static_assert(sizeof(BatchErrorInfoA) == 796 && offsetof(BatchErrorInfoA, outputFile) == 244);
static_assert(sizeof(BatchErrorInfoW) == 1556 && offsetof(BatchErrorInfoW, outputFile) == 484);
