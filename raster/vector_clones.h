// Builds a hot loop once per vector width, the loader picking the widest the processor has.
#pragma once

// Plain loops compile to the baseline 16-byte vectors; where the loader can pick a clone per
// processor, the wider clones run the pixel loops about twice as fast.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__)
#define QOR_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define QOR_VECTOR_CLONES
#endif
