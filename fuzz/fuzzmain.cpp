// One libFuzzer target: ORVALE_FUZZ_ENTRY names the entry of entries.h it
// feeds (the build makes one executable per entry).

#include "entries.h"

#include <algorithm>
#include <random>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    orv::fuzz::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return orv::fuzz::ORVALE_FUZZ_ENTRY(data, size);
}

#ifdef ORVALE_FUZZ_PAGED
extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

// Database files are pages (2 or 4 KiB): most mutations change one page in
// place, so the file keeps its size and its other pages, and the readers get
// past the checks of the header to the table definitions and rows. Now and
// then the whole file is mutated, which also cuts and grows it.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand rng(seed);
    const size_t pageSize = size > 0x14 && data[0x14] == 0 ? 2048 : 4096;
    if (size < 2 * pageSize || rng() % 8 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const size_t page = rng() % (size / pageSize);
    uint8_t *p = data + page * pageSize;
    // Small edits: a page mutated as a whole would mostly fail its own checks.
    const size_t span = std::min<size_t>(pageSize, 64 << (rng() % 6));
    const size_t at = rng() % (pageSize - span + 1);
    LLVMFuzzerMutate(p + at, span, span);
    return size;
}
#endif
