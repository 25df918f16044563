// Builds a hot pixel loop once per vector width, the loader picking the widest the processor has.
#pragma once

// Plain loops compile to the baseline 16-byte vectors; where the loader can pick a clone per
// processor, the wider clones run the pixel loops about twice as fast. Fills gain from 64-byte
// stores; blends, whose 32-bit products gain nothing from them, stop at 32 bytes.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__) && !defined(QOR_NO_VECTOR_CLONES)
#define QOR_FILL_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#define QOR_BLEND_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QOR_FILL_CLONES
#define QOR_BLEND_CLONES
#endif
