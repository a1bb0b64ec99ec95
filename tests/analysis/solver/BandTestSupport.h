#pragma once
// Bands and kernel sets for the band factorization tests.

#include "analysis/solver/BandKernels.h"
#include "analysis/solver/BandMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace kp::solver::test {

// A random symmetric positive definite band with every coefficient of the band in use and a diagonal
// only a little above the sum of its row, so that the pivots fall well below the diagonal.
inline BandMatrix denseRandomBand(std::size_t n, std::size_t b, std::mt19937& gen) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    BandMatrix a(n, b);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 1; k < b && i + k < n; ++k)
            a.band(i, k) = u(gen);
    for (std::size_t i = 0; i < n; ++i) {
        double s = 0;
        for (std::size_t j = i + 1 >= b ? i + 1 - b : 0; j < std::min(n, i + b); ++j)
            if (j != i)
                s += std::fabs(a.at(i, j));
        a.band(i, 0) = s * 1.001 + 1e-3;
    }
    return a;
}

// Kernel sets the processor can run (the choice is left automatic afterwards).
inline std::vector<std::string> runnableKernels() {
    std::vector<std::string> names;
    for (const char* name : {"avx512", "avx2", "generic"})
        if (band::selectKernels(name))
            names.push_back(name);
    band::selectKernels("");
    return names;
}

// Runs the kernel set `name` while in scope.
struct KernelScope {
    explicit KernelScope(const std::string& name) { EXPECT_TRUE(band::selectKernels(name)); }
    ~KernelScope() { band::selectKernels(""); }
};

} // namespace kp::solver::test
