// One libFuzzer target: ORVALE_FUZZ_ENTRY names the entry of entries.h it
// feeds (the build makes one executable per entry).

#include "entries.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    orv::fuzz::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return orv::fuzz::ORVALE_FUZZ_ENTRY(data, size);
}
