// Writes the products of the primes below 10^6, in a few blocks of about equal
// size, as C++ arrays of GMP limbs, for exact.cpp to divide by. Run at build
// time, so that no press pays for sieving and multiplying.
//
//   kemvar_prime_blocks LIMIT BLOCKS OUTPUT

#include <flint/ulong_extras.h>
#include <gmpxx.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

mpz_class product(const std::vector<ulong>& words, std::size_t from, std::size_t to)
{
    if (to - from == 1)
        return mpz_class(words[from]);
    const std::size_t middle = from + (to - from) / 2;
    return product(words, from, middle) * product(words, middle, to);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LIMIT BLOCKS OUTPUT\n", argv[0]);
        return 2;
    }
    const ulong limit = std::strtoul(argv[1], nullptr, 10);
    const std::size_t blocks = std::strtoul(argv[2], nullptr, 10);

    // Consecutive primes multiplied while the product stays below 2^64.
    std::vector<ulong> words;
    n_primes_t primes;
    n_primes_init(primes);
    ulong word = 1;
    for (ulong p = n_primes_next(primes); p < limit; p = n_primes_next(primes)) {
        if (word > ~ulong(0) / p) {
            words.push_back(word);
            word = 1;
        }
        word *= p;
    }
    words.push_back(word);
    n_primes_clear(primes);

    std::FILE* out = std::fopen(argv[3], "w");
    if (!out) {
        std::perror(argv[3]);
        return 1;
    }
    std::fprintf(out, "// Made by exact/prime_blocks.cpp: the primes below %lu in %zu products.\n", limit, blocks);
    std::fprintf(out, "constexpr unsigned long kPrimeBlockLimit = %lu;\n", limit);
    std::fprintf(out, "constexpr std::size_t kPrimeBlockCount = %zu;\n", blocks);
    std::fprintf(out, "constexpr mp_size_t kPrimeBlockSizes[] = {");
    std::vector<mpz_class> values;
    for (std::size_t i = 0; i < blocks; ++i) {
        values.push_back(product(words, words.size() * i / blocks, words.size() * (i + 1) / blocks));
        std::fprintf(out, "%s%zu", i ? ", " : "", mpz_size(values.back().get_mpz_t()));
    }
    std::fprintf(out, "};\n");
    std::fprintf(out, "constexpr mp_limb_t kPrimeBlockLimbs[] = {\n");
    for (const mpz_class& v : values) {
        for (std::size_t i = 0; i < mpz_size(v.get_mpz_t()); ++i)
            std::fprintf(out, "0x%llx,%s",
                         static_cast<unsigned long long>(mpz_getlimbn(v.get_mpz_t(), static_cast<mp_size_t>(i))),
                         i % 8 == 7 ? "\n" : "");
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "};\n");
    const bool failed = std::ferror(out) != 0;
    return std::fclose(out) != 0 || failed ? 1 : 0;
}
