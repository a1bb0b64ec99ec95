#include "analysis/solver/SparseStiffness.h"

#include "analysis/solver/SparseMemory.h"
#include "analysis/solver/SupernodalFactor.h"
#include "platform/threads/ThreadCount.h"
#include "shared/util/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#ifdef KP_HAVE_CHOLMOD
#include <cholmod.h>
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#endif

namespace kp::solver {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);
// A pivot of the sparse factor this close to the band's limit is left to the band, whose elimination
// order decides which freedom it holds at zero.
constexpr double kPivotMargin = 1e3;

#ifdef KP_HAVE_CHOLMOD
// CHOLMOD is loaded on first use, not linked: it brings the BLAS (OpenBLAS), whose thread pool starts
// when the library loads, and those threads spin for a while on every start of a program. Only a model
// that takes the sparse path (or asks for its analysis) pays for them.
struct Cholmod {
    void* library = nullptr;
    decltype(&cholmod_start) start = nullptr;
    decltype(&cholmod_finish) finish = nullptr;
    decltype(&cholmod_analyze) analyze = nullptr;
    decltype(&cholmod_analyze_p) analyzeGiven = nullptr;
    // The steps of CHOLMOD's analysis with an ordering given, called one by one (see analyseOrdered);
    // any of them null when the library lacks it.
    decltype(&cholmod_allocate_work) allocateWork = nullptr;
    decltype(&cholmod_allocate_factor) allocateFactor = nullptr;
    decltype(&cholmod_etree) etree = nullptr;
    decltype(&cholmod_postorder) postorder = nullptr;
    decltype(&cholmod_rowcolcounts) rowColCounts = nullptr;
    decltype(&cholmod_super_symbolic2) superSymbolic = nullptr;
    decltype(&cholmod_factorize) factorize = nullptr;
    decltype(&cholmod_free_factor) freeFactor = nullptr;
    decltype(&cholmod_copy_factor) copyFactor = nullptr;
    decltype(&cholmod_solve) solve = nullptr;
    decltype(&cholmod_free_dense) freeDense = nullptr;
    decltype(&cholmod_malloc) allocate = nullptr;
    // Thread controls of the BLAS and OpenMP that CHOLMOD brings (absent in other builds).
    void (*blasThreads)(int) = nullptr;
    void (*ompThreads)(int) = nullptr;
    void (*ompDynamic)(int) = nullptr;
    // The BLAS and LAPACK routines CHOLMOD calls, for the factorization and the solves on several threads.
    DenseRoutines dense;
    // METIS's nested dissection as CHOLMOD calls it (the library it loads), when its indexes are the width
    // of int; else null and CHOLMOD orders through its own interface.
    int (*nodeND)(int* n, int* start, int* adjacent, int* weights, int* options, int* perm, int* inverse) = nullptr;

    bool loaded() const { return library != nullptr; }
};

template <class F>
bool find(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
}

// Sets SuiteSparse's allocation functions (in the library CHOLMOD brings) to the sparse path's own (see
// SparseMemory.h), before CHOLMOD allocates anything. Versions from 7 on set them through functions,
// earlier ones through a global structure.
void useSparseMemory(void* library) {
    void (*setMalloc)(void* (*)(std::size_t)) = nullptr;
    void (*setCalloc)(void* (*)(std::size_t, std::size_t)) = nullptr;
    void (*setRealloc)(void* (*)(void*, std::size_t)) = nullptr;
    void (*setFree)(void (*)(void*)) = nullptr;
    if (find(library, "SuiteSparse_config_malloc_func_set", setMalloc) &&
        find(library, "SuiteSparse_config_calloc_func_set", setCalloc) &&
        find(library, "SuiteSparse_config_realloc_func_set", setRealloc) &&
        find(library, "SuiteSparse_config_free_func_set", setFree)) {
        setMalloc(sparse_memory::allocate);
        setCalloc(sparse_memory::allocateZeroed);
        setRealloc(sparse_memory::reallocate);
        setFree(sparse_memory::release);
        return;
    }
#if SUITESPARSE_MAIN_VERSION < 7
    SuiteSparse_config_struct* config = nullptr;
    if (find(library, "SuiteSparse_config", config)) {
        config->malloc_func = sparse_memory::allocate;
        config->calloc_func = sparse_memory::allocateZeroed;
        config->realloc_func = sparse_memory::reallocate;
        config->free_func = sparse_memory::release;
    }
#endif
}

// METIS_NodeND from the METIS that the library brings, when METIS counts in 32-bit indexes (its build
// chooses 32 or 64): its default options fill 40 of them, so the width shows in how far they reach.
template <class F> void findNodeND(void* library, F& nodeND) {
    void (*defaults)(std::int32_t*) = nullptr;
    if (!find(library, "METIS_SetDefaultOptions", defaults) || !find(library, "METIS_NodeND", nodeND)) {
        nodeND = nullptr;
        return;
    }
    constexpr int kOptions = 40; // METIS_NOPTIONS of METIS 5
    std::int32_t options[2 * kOptions] = {};
    defaults(options);
    if (options[kOptions - 1] != -1 || options[kOptions] != 0)
        nodeND = nullptr;
}

// Loads the library on a thread of its own that may run on one processor only. The BLAS it brings
// (OpenBLAS) starts a pool of threads as it loads, one for each processor its loading thread may use;
// the factorization calls the BLAS on one thread each (see setOneBlasThread), so that pool would never
// work, but its threads spin on the other processors for a while after they start, while the ordering
// and the run's other steps want those processors (measured on four processors: three threads spinning
// for about 0.13 s each). Loaded this way the BLAS starts no pool (a thread count set in its environment
// is held to the one processor it sees as well); a BLAS that counts processors otherwise loads as it would.
void* loadOnOneProcessor(const char* name) {
    void* library = nullptr;
    const auto load = [&library, name](bool pin) {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (pin && pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) == 0)
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                if (CPU_ISSET(cpu, &allowed)) {
                    cpu_set_t one;
                    CPU_ZERO(&one);
                    CPU_SET(cpu, &one);
                    pthread_setaffinity_np(pthread_self(), sizeof one, &one); // a refusal loads it as before
                    break;
                }
        library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    };
    try {
        std::thread loader(load, true);
        loader.join();
    } catch (const std::system_error&) {
        load(false); // no thread to spare: loaded here, the calling thread's processors unchanged
    }
    return library;
}

// The library, loaded once; not loaded() when it cannot be.
const Cholmod& cholmod() {
    static const Cholmod loaded = [] {
        Cholmod c;
        void* library = loadOnOneProcessor(KP_CHOLMOD_LIBRARY);
        if (library == nullptr)
            return c;
        if (!find(library, "cholmod_start", c.start) || !find(library, "cholmod_finish", c.finish) ||
            !find(library, "cholmod_analyze", c.analyze) ||
            !find(library, "cholmod_factorize", c.factorize) ||
            !find(library, "cholmod_free_factor", c.freeFactor) ||
            !find(library, "cholmod_copy_factor", c.copyFactor) || !find(library, "cholmod_solve", c.solve) ||
            !find(library, "cholmod_free_dense", c.freeDense) || !find(library, "cholmod_malloc", c.allocate)) {
            dlclose(library);
            return c;
        }
        useSparseMemory(library);
        find(library, "openblas_set_num_threads", c.blasThreads);
        find(library, "omp_set_num_threads", c.ompThreads);
        find(library, "omp_set_dynamic", c.ompDynamic);
        find(library, "dgemm_", c.dense.dgemm);
        find(library, "dsyrk_", c.dense.dsyrk);
        find(library, "dpotrf_", c.dense.dpotrf);
        find(library, "dtrsm_", c.dense.dtrsm);
        find(library, "dtrsv_", c.dense.dtrsv);
        find(library, "dgemv_", c.dense.dgemv);
        find(library, "cholmod_analyze_p", c.analyzeGiven);
        if (!find(library, "cholmod_allocate_work", c.allocateWork) ||
            !find(library, "cholmod_allocate_factor", c.allocateFactor) || !find(library, "cholmod_etree", c.etree) ||
            !find(library, "cholmod_postorder", c.postorder) ||
            !find(library, "cholmod_rowcolcounts", c.rowColCounts) ||
            !find(library, "cholmod_super_symbolic2", c.superSymbolic))
            c.superSymbolic = nullptr;
        findNodeND(library, c.nodeND);
        c.library = library; // kept loaded for the life of the program
        return c;
    }();
    return loaded;
}

// One CHOLMOD workspace, finished when it goes out of scope (CHOLMOD loaded).
struct Common {
    Common() {
        cholmod().start(&c);
        c.nmethods = 1;
        c.method[0].ordering = CHOLMOD_METIS;
        c.postorder = 1;
        c.supernodal = CHOLMOD_SUPERNODAL;
        c.quick_return_if_not_posdef = 1;
        c.print = 0;
        c.error_handler = nullptr;
    }
    ~Common() { cholmod().finish(&c); }
    Common(const Common&) = delete;
    Common& operator=(const Common&) = delete;
    cholmod_common c;
};

// One thread for the BLAS (OpenBLAS, looked up at run time: other BLAS builds have no such call) and for
// CHOLMOD's OpenMP: the factorization's threads are its own (see SupernodalFactor.h), each calling the
// BLAS on one thread.
void setOneBlasThread() {
    const Cholmod& lib = cholmod();
    if (lib.blasThreads)
        lib.blasThreads(1);
    if (lib.ompThreads)
        lib.ompThreads(1);
    // Some of CHOLMOD's OpenMP regions ask for a fixed number of threads all the same, which spin for a
    // while after each region unless OpenMP waits passively; the program cannot choose that policy,
    // because the OpenMP runtime reads it once from the environment when it loads, and Qt loads it
    // (through libb2) before the program starts. The dynamic mode gives those regions no more threads than
    // the processors that are idle, so that spinning threads do not take processors from the
    // factorization (measured: 47,616 equations on CHOLMOD's own factorization with four busy processes on
    // its four processors, 26 s a factorization without it, 1.9 s with it). Either setting made in the
    // environment by the user is left as it is.
    if (lib.ompDynamic && std::getenv("OMP_WAIT_POLICY") == nullptr && std::getenv("OMP_DYNAMIC") == nullptr)
        lib.ompDynamic(1);
}

// The upper triangle as a CHOLMOD matrix over the given arrays (not copied); its pattern alone when
// `values` is null.
cholmod_sparse wrap(std::size_t n, const std::vector<int>& start, const std::vector<int>& rows, const double* values) {
    cholmod_sparse A{};
    A.nrow = n;
    A.ncol = n;
    A.nzmax = rows.size();
    A.p = const_cast<int*>(start.data());
    A.i = const_cast<int*>(rows.data());
    A.x = const_cast<double*>(values);
    A.stype = 1;
    A.itype = CHOLMOD_INT;
    A.xtype = values ? CHOLMOD_REAL : CHOLMOD_PATTERN;
    A.dtype = CHOLMOD_DOUBLE;
    A.sorted = 1;
    A.packed = 1;
    return A;
}

// A supernodal factor's structure as the program's factorization and solves take it.
SupernodalStructure structureOf(const cholmod_factor& L) {
    SupernodalStructure structure;
    structure.n = L.n;
    structure.supernodes = L.nsuper;
    structure.super = static_cast<const int*>(L.super);
    structure.pi = static_cast<const int*>(L.pi);
    structure.px = static_cast<const int*>(L.px);
    structure.rows = static_cast<const int*>(L.s);
    structure.perm = static_cast<const int*>(L.Perm);
    return structure;
}
#endif


// How flat the frame's node graph is: its node count over the square of its depth (the longest of the
// shortest paths between its nodes, found from a node as far as possible from a first one), in its largest
// connected part (a small separate part numbered first would else decide); 0 for a graph without
// elements. About 0.5 for a one-storey grid of bays, 1 for three storeys of 100 x 100 bays, 2.7 for 60
// storeys of 20 x 20.
double flatness(const std::vector<std::vector<int>>& earlier, const std::vector<std::vector<int>>& later) {
    const std::size_t nodes = earlier.size();
    std::vector<int> level(nodes, -1);
    std::vector<std::size_t> queue;
    queue.reserve(nodes);
    // Breadth-first from `from` over nodes whose level is -1: the last node reached; `queue` holds the
    // nodes reached, `level` their depths.
    const auto sweep = [&](std::size_t from) {
        queue.clear();
        queue.push_back(from);
        level[from] = 0;
        for (std::size_t at = 0; at < queue.size(); ++at) {
            const std::size_t a = queue[at];
            const auto visit = [&](int b) {
                if (level[static_cast<std::size_t>(b)] < 0) {
                    level[static_cast<std::size_t>(b)] = level[a] + 1;
                    queue.push_back(static_cast<std::size_t>(b));
                }
            };
            for (int b : earlier[a])
                visit(b);
            for (int b : later[a])
                visit(b);
        }
        return queue.back();
    };
    // The largest part: each part swept once, every node reached once.
    std::size_t start = nodes, largest = 1;
    for (std::size_t a = 0; a < nodes; ++a)
        if (level[a] < 0) {
            sweep(a);
            if (queue.size() > largest) {
                largest = queue.size();
                start = a;
            }
        }
    if (start == nodes)
        return 0; // no node joined to another
    // Two sweeps within it: from its first node, then from the node found farthest from that one.
    std::fill(level.begin(), level.end(), -1);
    const std::size_t far = sweep(start);
    for (std::size_t a : queue)
        level[a] = -1;
    const std::size_t end = sweep(far);
    const double depth = level[end];
    return depth > 0 ? static_cast<double>(queue.size()) / (depth * depth) : 0;
}

#ifdef KP_HAVE_CHOLMOD
// The graph METIS orders for CHOLMOD: for every freedom, every other freedom it is coupled to in the
// matrix's pattern, both triangles, in increasing order, without the freedom itself. That is the graph
// CHOLMOD makes from the upper triangle (copying each entry above the diagonal to its mirror, column by
// column), so METIS is given the same arrays. Node c's freedoms are coupled to the six of each node in
// its lists (`earlier`, c included, then `later`), all of them increasing. The lists are written on up
// to `threads` threads, a share of the nodes each; false when the graph is too large for int indexes or
// there is no memory for it.
struct MetisGraph {
    std::vector<int> start;           // n + 1 entries
    std::unique_ptr<int[]> adjacent;  // start[n] entries
};

bool metisGraph(std::size_t n, const std::vector<std::vector<int>>& earlier, const std::vector<std::vector<int>>& later,
                int threads, MetisGraph& graph) {
    const std::size_t nodes = n / 6;
    std::vector<std::size_t> nodeStart(nodes + 1, 0);
    for (std::size_t c = 0; c < nodes; ++c)
        nodeStart[c + 1] = nodeStart[c] + 6 * (6 * (earlier[c].size() + later[c].size()) - 1);
    const std::size_t entries = nodeStart[nodes];
    if (entries > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    graph.start.resize(n + 1);
    // Not cleared: every entry is written below, on the threads that share the nodes, where the fresh
    // memory's pages are first touched.
    graph.adjacent.reset(new (std::nothrow) int[std::max<std::size_t>(entries, 1)]);
    if (!graph.adjacent)
        return false;
    constexpr std::size_t kNodesAPiece = 1024;
    const std::size_t pieces = (nodes + kNodesAPiece - 1) / kNodesAPiece;
    int* const adjacent = graph.adjacent.get();
    int* const start = graph.start.data();
    kp::runOnWorkers(pieces, kp::workerThreads(pieces, threads), [&](std::size_t piece) {
        const std::size_t last = std::min(nodes, (piece + 1) * kNodesAPiece);
        for (std::size_t c = piece * kNodesAPiece; c < last; ++c) {
            std::size_t at = nodeStart[c];
            for (std::size_t k = 0; k < 6; ++k) {
                const std::size_t j = 6 * c + k;
                start[j] = static_cast<int>(at);
                const auto add = [&](int m) {
                    for (int r = 0; r < 6; ++r) {
                        const std::size_t i = 6 * static_cast<std::size_t>(m) + static_cast<std::size_t>(r);
                        if (i != j)
                            adjacent[at++] = static_cast<int>(i);
                    }
                };
                for (int m : earlier[c])
                    add(m);
                for (int m : later[c])
                    add(m);
            }
        }
    });
    start[n] = static_cast<int>(entries);
    return true;
}

// The graph for METIS to order as CHOLMOD would have it ordered (its interface to METIS_NodeND, default
// options), made on the step's threads but one; false where the ordering cannot be done the same way and
// is left to CHOLMOD: no METIS of int indexes, a pattern without off-diagonal entries or one dense enough
// that CHOLMOD takes the identity instead, METIS asked to be guarded by a trial allocation, or no memory.
bool graphForMetis(std::size_t n, const std::vector<std::vector<int>>& earlier,
                   const std::vector<std::vector<int>>& later, const cholmod_common& settings, MetisGraph& graph) {
    const Cholmod& lib = cholmod();
    if (lib.nodeND == nullptr || lib.analyzeGiven == nullptr || n == 0 || n % 6 != 0 || settings.metis_memory > 0 ||
        n > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    try {
        if (!metisGraph(n, earlier, later, std::max(1, sparseSolverThreads() - 1), graph))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    const double entries = graph.start[n];
    const double dn = static_cast<double>(n);
    return entries > 0 && !(settings.metis_nswitch > 0 && dn > static_cast<double>(settings.metis_nswitch) &&
                            entries / (dn * dn) > settings.metis_dswitch);
}

// METIS's ordering of `graph` (of n vertices) into `perm`; false when METIS fails.
bool orderByMetis(MetisGraph& graph, std::size_t n, std::vector<int>& perm) {
    try {
        perm.assign(n, 0);
        std::vector<int> inverse(n);
        int count = static_cast<int>(n);
        constexpr int kMetisOk = 1;
        return cholmod().nodeND(&count, graph.start.data(), graph.adjacent.get(), nullptr, nullptr, perm.data(),
                                inverse.data()) == kMetisOk;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The pattern of the permuted matrix P A P' (the freedom perm[k] in place k) in the two forms CHOLMOD's
// analysis makes of the upper triangle it is given, each by transposing it (cholmod_ptranspose): `upper`,
// whose column j holds the rows i <= j, and `lower`, whose column j holds the rows i >= j, both with their
// rows increasing. Made here from the node lists instead, on several threads: every freedom of node c is
// coupled to the same freedoms, the six of each node in c's lists (c included), so those are put in their
// new places and sorted once for the node, and each of its freedoms takes the part up to (upper) and from
// (lower) its own place.
struct PermutedPattern {
    std::vector<int> upperStart, lowerStart;     // n + 1 entries each
    std::unique_ptr<int[]> upperRows, lowerRows; // as many as the upper triangle's entries each
    std::unique_ptr<int[]> sorted;               // each node's coupled freedoms in their new places
    std::vector<std::size_t> nodeStart;          // where each node's freedoms start in `sorted`

    cholmod_sparse upper(std::size_t n) const { return wrapped(n, upperStart, upperRows.get(), 1); }
    cholmod_sparse lower(std::size_t n) const { return wrapped(n, lowerStart, lowerRows.get(), -1); }

private:
    static cholmod_sparse wrapped(std::size_t n, const std::vector<int>& start, int* rows, int stype) {
        cholmod_sparse A{};
        A.nrow = n;
        A.ncol = n;
        A.nzmax = static_cast<std::size_t>(start[n]);
        A.p = const_cast<int*>(start.data());
        A.i = rows;
        A.stype = stype;
        A.itype = CHOLMOD_INT;
        A.xtype = CHOLMOD_PATTERN;
        A.dtype = CHOLMOD_DOUBLE;
        A.sorted = 1;
        A.packed = 1;
        return A;
    }
};

// Makes `out` for the ordering `perm` (n = 6 x nodes entries) on up to `threads` threads; its arrays are
// used again when it already holds the pattern of another ordering of the same matrix. `entries` is the
// upper triangle's count of entries.
void permutedPattern(std::size_t n, const std::vector<std::vector<int>>& earlier,
                     const std::vector<std::vector<int>>& later, const std::vector<int>& perm, std::size_t entries,
                     int threads, PermutedPattern& out) {
    const std::size_t nodes = n / 6;
    std::vector<int> place(n);
    for (std::size_t k = 0; k < n; ++k)
        place[static_cast<std::size_t>(perm[k])] = static_cast<int>(k);
    // A node whose six freedoms take six places in a row (as they mostly do: METIS orders the graph with
    // each node's freedoms merged into one vertex) has the first of them here, else -1.
    std::vector<int> run(nodes);
    for (std::size_t c = 0; c < nodes; ++c) {
        const int* q = &place[6 * c];
        const int low = *std::min_element(q, q + 6), high = *std::max_element(q, q + 6);
        run[c] = high - low == 5 ? low : -1;
    }
    if (out.nodeStart.size() != nodes + 1) {
        out.nodeStart.assign(nodes + 1, 0);
        for (std::size_t c = 0; c < nodes; ++c)
            out.nodeStart[c + 1] = out.nodeStart[c] + 6 * (earlier[c].size() + later[c].size());
        // Not cleared: every entry is written on the threads below.
        out.sorted.reset(new int[std::max<std::size_t>(out.nodeStart[nodes], 1)]);
        out.upperRows.reset(new int[std::max<std::size_t>(entries, 1)]);
        out.lowerRows.reset(new int[std::max<std::size_t>(entries, 1)]);
    }
    out.upperStart.assign(n + 1, 0);
    out.lowerStart.assign(n + 1, 0);
    constexpr std::size_t kNodesAPiece = 1024;
    const std::size_t pieces = (nodes + kNodesAPiece - 1) / kNodesAPiece;
    const int workers = kp::workerThreads(pieces, threads);
    int* const sorted = out.sorted.get();
    // Each node's freedoms in their new places, sorted, and the counts of each column (by place).
    kp::runOnWorkers(pieces, workers, [&](std::size_t piece) {
        const std::size_t last = std::min(nodes, (piece + 1) * kNodesAPiece);
        for (std::size_t c = piece * kNodesAPiece; c < last; ++c) {
            int* const first = sorted + out.nodeStart[c];
            int* at = first;
            // The runs of places of the coupled nodes, when each has one, sorted (a few of them) and
            // written out place by place; else every place, sorted.
            bool runs = true;
            const auto add = [&](int m) {
                const int r = run[static_cast<std::size_t>(m)];
                runs = runs && r >= 0;
                *at++ = r;
            };
            for (int m : earlier[c])
                add(m);
            for (int m : later[c])
                add(m);
            const auto coupled = static_cast<std::size_t>(at - first);
            if (runs) {
                std::sort(first, at);
                for (std::size_t i = coupled; i-- > 0;)
                    for (int r = 5; r >= 0; --r)
                        first[6 * i + static_cast<std::size_t>(r)] = first[i] + r;
                at = first + 6 * coupled;
            } else {
                at = first;
                const auto places = [&](int m) {
                    for (std::size_t r = 0; r < 6; ++r)
                        *at++ = place[6 * static_cast<std::size_t>(m) + r];
                };
                for (int m : earlier[c])
                    places(m);
                for (int m : later[c])
                    places(m);
                std::sort(first, at);
            }
            const auto size = static_cast<int>(at - first);
            for (std::size_t k = 0; k < 6; ++k) {
                const int j = place[6 * c + k];
                const auto upTo = static_cast<int>(std::lower_bound(first, at, j) - first) + 1;
                out.upperStart[static_cast<std::size_t>(j) + 1] = upTo;
                out.lowerStart[static_cast<std::size_t>(j) + 1] = size - upTo + 1;
            }
        }
    });
    for (std::size_t j = 0; j < n; ++j) {
        out.upperStart[j + 1] += out.upperStart[j];
        out.lowerStart[j + 1] += out.lowerStart[j];
    }
    if (static_cast<std::size_t>(out.upperStart[n]) != entries ||
        static_cast<std::size_t>(out.lowerStart[n]) != entries)
        throw std::logic_error("the permuted pattern does not match the matrix");
    kp::runOnWorkers(pieces, workers, [&](std::size_t piece) {
        const std::size_t last = std::min(nodes, (piece + 1) * kNodesAPiece);
        for (std::size_t c = piece * kNodesAPiece; c < last; ++c) {
            const int* const first = sorted + out.nodeStart[c];
            const int* const end = sorted + out.nodeStart[c + 1];
            for (std::size_t k = 0; k < 6; ++k) {
                const auto j = static_cast<std::size_t>(place[6 * c + k]);
                const auto upTo = static_cast<std::size_t>(out.upperStart[j + 1] - out.upperStart[j]);
                std::copy(first, first + upTo, out.upperRows.get() + out.upperStart[j]);
                std::copy(first + upTo - 1, end, out.lowerRows.get() + out.lowerStart[j]);
            }
        }
    });
}

// The steps of analyseOrdered into the factor it allocated; false when one fails.
bool analyseOrderedSteps(std::size_t n, const std::vector<std::vector<int>>& earlier,
                         const std::vector<std::vector<int>>& later, std::vector<int> perm, std::size_t entries,
                         cholmod_common& c, cholmod_factor& factor) {
    const Cholmod& lib = cholmod();
    const int threads = std::max(1, sparseSolverThreads() - 1);
    cholmod_factor* const L = &factor;
    std::vector<int> parent(n), post(n), colCount(n), first(n), level(n);
    c.anz = -1;
    c.fl = -1;
    c.lnz = -1;
    c.current = 0;
    PermutedPattern pattern;
    // The elimination tree of the permuted upper triangle, its postorder and the column counts.
    permutedPattern(n, earlier, later, perm, entries, threads, pattern);
    cholmod_sparse S = pattern.upper(n), F = pattern.lower(n);
    if (!lib.etree(&S, parent.data(), &c) ||
        lib.postorder(parent.data(), n, nullptr, post.data(), &c) != static_cast<SuiteSparse_long>(n) ||
        !lib.rowColCounts(&F, nullptr, 0, parent.data(), post.data(), nullptr, colCount.data(), first.data(),
                          level.data(), &c))
        return false;
    c.method[0].fl = c.fl;
    c.method[0].lnz = c.lnz;
    c.selected = 0;
    L->ordering = CHOLMOD_GIVEN;
    // The ordering combined with the elimination tree's postorder weighted by the column counts, the
    // counts and the tree renumbered to it.
    int* const Lperm = static_cast<int*>(L->Perm);
    int* const Lcount = static_cast<int*>(L->ColCount);
    if (c.postorder &&
        lib.postorder(parent.data(), n, colCount.data(), post.data(), &c) == static_cast<SuiteSparse_long>(n)) {
        std::vector<int> inverse(n);
        for (std::size_t k = 0; k < n; ++k) {
            const auto from = static_cast<std::size_t>(post[k]);
            Lperm[k] = perm[from];
            Lcount[k] = colCount[from];
            inverse[from] = static_cast<int>(k);
        }
        for (std::size_t k = 0; k < n; ++k) {
            const int old = parent[static_cast<std::size_t>(post[k])];
            first[k] = old < 0 ? old : inverse[static_cast<std::size_t>(old)];
        }
        parent.swap(first);
    } else {
        std::copy(perm.begin(), perm.end(), Lperm);
        std::copy(colCount.begin(), colCount.end(), Lcount);
    }
    // The supernodes, from the patterns permuted by the final ordering.
    perm.assign(Lperm, Lperm + n);
    permutedPattern(n, earlier, later, perm, entries, threads, pattern);
    S = pattern.upper(n);
    F = pattern.lower(n);
    return lib.superSymbolic(1, &S, &F, parent.data(), L, &c) && c.status >= CHOLMOD_OK;
}

// CHOLMOD's supernodal analysis of the matrix with the ordering `perm` given (METIS's, not yet postordered),
// as cholmod_analyze_p makes it with one method, CHOLMOD_GIVEN, and the settings of `common`: its steps
// called one by one, in its order and with its arguments, but with the permuted patterns it would transpose
// four times on this thread made by permutedPattern instead. Null when a step fails (the caller then calls
// cholmod_analyze_p itself) or the library lacks one. `common`'s statistics (fl, lnz) are set as that
// call sets them.
cholmod_factor* analyseOrdered(std::size_t n, const std::vector<std::vector<int>>& earlier,
                               const std::vector<std::vector<int>>& later, std::vector<int> perm, std::size_t entries,
                               cholmod_common& common) {
    const Cholmod& lib = cholmod();
    if (lib.superSymbolic == nullptr || n == 0 || n % 6 != 0 || perm.size() != n)
        return nullptr;
    cholmod_common& c = common;
    c.status = CHOLMOD_OK;
    c.selected = -1;
    c.called_nd = 0;
    // The workspace cholmod_analyze_p takes at once (6n), so that its steps need take none.
    lib.allocateWork(n, 6 * n, 0, &c);
    if (c.status < CHOLMOD_OK)
        return nullptr;
    c.no_workspace_reallocate = 1;
    struct Restore {
        cholmod_common& c;
        ~Restore() { c.no_workspace_reallocate = 0; }
    } restore{c};
    cholmod_factor* L = lib.allocateFactor(n, &c);
    if (L == nullptr)
        return nullptr;
    try {
        if (analyseOrderedSteps(n, earlier, later, std::move(perm), entries, c, *L))
            return L;
    } catch (const std::exception&) {
        // no memory for the patterns: left to cholmod_analyze_p
    }
    lib.freeFactor(&L, &c);
    c.status = CHOLMOD_OK;
    return nullptr;
}
#endif

} // namespace

#ifdef KP_HAVE_CHOLMOD
// A symbolic factor with the workspace it was made in (its own, since the factorizations that copy it may
// run on other threads); freed with it.
struct SparseStiffness::Symbolic {
    Symbolic() {
        cholmod().start(&common);
        common.print = 0;
        common.error_handler = nullptr;
    }
    ~Symbolic() {
        cholmod().freeFactor(&L, &common);
        cholmod().finish(&common);
    }
    Symbolic(const Symbolic&) = delete;
    Symbolic& operator=(const Symbolic&) = delete;
    cholmod_common common;
    cholmod_factor* L = nullptr;
    // The factor's values made ready ahead (taken by the first factorization; given back with this).
    std::unique_ptr<sparse_memory::Ahead> values;
};
#else
struct SparseStiffness::Symbolic {};
#endif

int sparseSolverThreads() {
    // The step's thread count (the allowed processors, at most four, or KP_THREADS). The threads
    // factorize with the program's own scheduling (SupernodalFactor.h), whose threads sleep when they
    // wait; one thread runs the same code with the same pieces, so that the results do not depend on the
    // count (on one thread it took 8.9 s against CHOLMOD's 9.5 s at 161,406 equations, 0.89 s against
    // 1.05 s at 47,616, load 2; the figures below compare the automatic count with one thread on
    // CHOLMOD's factorization). Measured on the shared 8-processor machine (bench/solver
    // SparseFactorization, one thread against the automatic count in one process, the machine's load
    // average 6-9 from other work, "busy" with four more spinning processes on the same processors),
    // seconds a factorization:
    //   4 processors: 161,406 equations 4.9 against 11.2, busy 7.3 against 13.1; 47,616 equations 0.67
    //   against 1.21, busy 1.17 against 1.86; 22,506 equations 0.25 against 0.26, busy 0.22 against 0.45.
    //   1 processor: the automatic count is one thread (0.23-0.25 s and 1.17-1.25 s; busy 1.35-1.41 s and
    //   7.1-7.5 s at the two smaller sizes).
    // CHOLMOD's factorization with four BLAS threads instead was 3.5 s idle but 85 s busy at 161,406
    // equations: the BLAS threads that wait for each other spin.
    return automaticThreads();
}

bool sparseSolverAvailable() {
#ifdef KP_HAVE_CHOLMOD
    return cholmod().loaded();
#else
    return false;
#endif
}

SparseSolverLoading::SparseSolverLoading() {
#ifdef KP_HAVE_CHOLMOD
    try {
        m_thread = std::thread([] {
            try {
                sparseSolverAvailable();
            } catch (...) {
                // Asked again where the solver is needed, which meets the same failure there.
            }
        });
    } catch (const std::system_error&) {
        // Loaded where it is first needed.
    }
#endif
}

SparseSolverLoading::~SparseSolverLoading() {
    if (m_thread.joinable())
        m_thread.join();
}

SparseStiffness::SparseStiffness(std::size_t equations, const std::vector<std::pair<int, int>>& elements)
    : m_n(equations) {
    const std::size_t nodes = equations / 6;
    m_neighbours.assign(nodes, {});
    for (std::size_t a = 0; a < nodes; ++a)
        m_neighbours[a].push_back(static_cast<int>(a));
    for (const auto& [p, q] : elements) {
        if (p < 1 || q < 1 || static_cast<std::size_t>(p) > nodes || static_cast<std::size_t>(q) > nodes)
            continue;
        const int a = std::min(p, q) - 1, b = std::max(p, q) - 1;
        m_neighbours[static_cast<std::size_t>(b)].push_back(a);
    }
    std::size_t total = 0;
    m_later.assign(nodes, {});
    for (std::size_t b = 0; b < nodes; ++b) {
        auto& list = m_neighbours[b];
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        total += 6 * 6 * (list.size() - 1) + 21;
        for (int a : list)
            if (static_cast<std::size_t>(a) != b)
                m_later[static_cast<std::size_t>(a)].push_back(static_cast<int>(b));
    }
    if (total > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::bad_alloc();
    m_columnStart.assign(m_n + 1, 0);
    m_rows.reserve(total);
    m_diagonal.assign(m_n, 0);
    // Zeros without writing them (a large matrix's values are mapped, its pages not yet provided).
    m_values = ZeroedArray(total);
    const auto fillPattern = [&] {
        for (std::size_t c = 0; c < nodes; ++c)
            for (int k = 0; k < 6; ++k) {
                const std::size_t j = 6 * c + static_cast<std::size_t>(k);
                for (int m : m_neighbours[c]) {
                    const int rowsOfNode = static_cast<std::size_t>(m) == c ? k + 1 : 6;
                    for (int r = 0; r < rowsOfNode; ++r)
                        m_rows.push_back(6 * m + r);
                }
                m_diagonal[j] = m_rows.size() - 1;
                m_columnStart[j + 1] = static_cast<int>(m_rows.size());
            }
    };
    if (!m_values.mapped()) {
        fillPattern();
        return;
    }
    // The system provides each fresh page on its first touch, slowly on a virtual machine (clearing the
    // values on this thread was some 40 ms at 161,406 equations): another thread, where one can be started,
    // touches the values' pages while this one writes the pattern, so that neither this thread, which goes
    // on to order the matrix, nor the assembly's threads wait for them later. Fresh pages read as zero.
    kp::runOnWorkers(2, kp::workerThreads(2), [&](std::size_t piece) {
        if (piece == 0) {
            fillPattern();
            return;
        }
        volatile double* values = m_values.data();
        constexpr std::size_t kValuesAPage = 4096 / sizeof(double);
        for (std::size_t at = 0; at < total; at += kValuesAPage)
            values[at] = 0.0;
    });
}

std::size_t SparseStiffness::position(std::size_t i, std::size_t j) const {
    if (i > j || j >= m_n)
        return npos;
    const std::size_t offset = blockOffset(i - i % 6, j - j % 6);
    if (offset == npos)
        return npos;
    return static_cast<std::size_t>(m_columnStart[j]) + offset + i % 6;
}

std::size_t SparseStiffness::blockOffset(std::size_t R, std::size_t C) const {
    if (R > C || C >= m_n || R % 6 != 0 || C % 6 != 0)
        return npos;
    const auto& list = m_neighbours[C / 6];
    const auto it = std::lower_bound(list.begin(), list.end(), static_cast<int>(R / 6));
    if (it == list.end() || static_cast<std::size_t>(*it) != R / 6)
        return npos;
    return 6 * static_cast<std::size_t>(it - list.begin());
}

bool SparseStiffness::addUpper(std::size_t i, std::size_t j, double v) {
    const std::size_t at = position(i, j);
    if (at == npos)
        return false;
    m_values[at] += v;
    return true;
}

void SparseStiffness::eliminate(std::size_t f, const double* values, std::vector<double>& rhs, std::size_t cases) {
    // Column f above the diagonal: rows i < f.
    for (int at = m_columnStart[f]; at < m_columnStart[f + 1]; ++at) {
        const std::size_t i = static_cast<std::size_t>(m_rows[static_cast<std::size_t>(at)]);
        double& kv = m_values[static_cast<std::size_t>(at)];
        if (i == f || kv == 0.0)
            continue;
        for (std::size_t c = 0; c < cases; ++c)
            rhs[i * cases + c] -= kv * values[c];
        kv = 0.0;
    }
    // Row f right of the diagonal: the columns after f of f's node and of the later nodes joined to it.
    const std::size_t a = f / 6;
    auto clear = [&](std::size_t j) {
        const std::size_t at = position(f, j);
        if (at == npos)
            return;
        double& kv = m_values[at];
        if (kv == 0.0)
            return;
        for (std::size_t c = 0; c < cases; ++c)
            rhs[j * cases + c] -= kv * values[c];
        kv = 0.0;
    };
    for (std::size_t j = f + 1; j < 6 * a + 6; ++j)
        clear(j);
    for (int b : m_later[a])
        for (std::size_t j = 6 * static_cast<std::size_t>(b); j < 6 * static_cast<std::size_t>(b) + 6; ++j)
            clear(j);
    diagonal(f) = 1.0;
    for (std::size_t c = 0; c < cases; ++c)
        rhs[f * cases + c] = values[c];
}

BandMatrix SparseStiffness::toBand(std::size_t halfBand) const {
    BandMatrix band(m_n, halfBand);
    for (std::size_t j = 0; j < m_n; ++j)
        for (int at = m_columnStart[j]; at < m_columnStart[j + 1]; ++at) {
            const double v = m_values[static_cast<std::size_t>(at)];
            if (v != 0.0 && !band.addUpper(static_cast<std::size_t>(m_rows[static_cast<std::size_t>(at)]), j, v))
                throw std::logic_error("the band does not hold the sparse matrix");
        }
    return band;
}

bool SparseStiffness::analyse(double& flops, double& factorEntries) {
#ifdef KP_HAVE_CHOLMOD
    m_symbolic.reset();
    if (!cholmod().loaded())
        return false;
    Common common;
    cholmod_sparse A = wrap(m_n, m_columnStart, m_rows, nullptr);
    auto symbolic = std::make_shared<Symbolic>();
    // The ordering: METIS's nested dissection of the matrix's graph, as CHOLMOD's analysis would find it,
    // but with the graph made here from the node lists (see metisGraph) on the step's spare processors
    // instead of copied from the pattern on this thread; CHOLMOD's analysis then takes it as given and
    // goes on exactly as after its own call (the same permutation, postorder and supernodes). Where METIS
    // cannot be called so, CHOLMOD orders as before.
    MetisGraph graph;
    bool ordered = graphForMetis(m_n, m_neighbours, m_later, common.c, graph);
    // The factor's values are by far its largest block (1.2 GB at 161,406 equations), and the system
    // provides its fresh pages slowly on a virtual machine (about 0.9 processor-seconds for those): threads
    // of their own, as many as the step's processors less two, touch its pages while the ordering runs on
    // this thread and the load files are written on another, first as far as a provisional size, then as far as
    // its size once the analysis gives it. Provisional: the size depends on the frame's shape, so it is
    // estimated from the node graph's flatness f (see flatness()) as 15 f + 2 times the matrix's entries,
    // and at most 0.9 N^(1/3) times for N equations (fill grows so in a frame as deep as it is wide, up to
    // 0.87 N^(1/3) in the frames below). Fitted to frames of 1 to 100 storeys, whose factors take from 5
    // times the entries (one storey of 300 x 20 bays) to 46 (60 storeys of 20 x 20, estimated 42); the
    // estimate of 15 regular frames of 3 to 100 storeys came out 0.6-1.35 times their factors. An estimate
    // below the size leaves the rest to be touched once the analysis is done, while the factorization
    // waits for it; one above costs the touching of pages the factor does not take (on processors the
    // ordering leaves idle) and their memory while the ordering runs: whatever lies past the block's size
    // is given back as soon as the analysis gives it, and all of it for a model that takes the band after
    // all. Room is reserved (address space only) for four times 0.9 N^(1/3) times the entries.
    const int aheadThreads = sparseSolverThreads() - 2;
    if (aheadThreads >= 1 && m_n > 0) {
        const double entryBytes = static_cast<double>(m_rows.size()) * sizeof(double);
        const double deepFill = 0.9 * std::cbrt(static_cast<double>(m_n));
        const double provisional = std::min(deepFill, 15 * flatness(m_neighbours, m_later) + 2) * entryBytes;
        if (provisional >= static_cast<double>(sparse_memory::kLargeBlock) && 4 * deepFill * entryBytes < 1e15)
            symbolic->values = std::make_unique<sparse_memory::Ahead>(
                static_cast<std::size_t>(provisional), static_cast<std::size_t>(4 * deepFill * entryBytes),
                aheadThreads);
    }
    std::vector<int> perm;
    ordered = ordered && orderByMetis(graph, m_n, perm);
    graph = MetisGraph{}; // its memory serves the analysis's copies of the pattern
    symbolic->L = nullptr;
    if (ordered) {
        common.c.method[0].ordering = CHOLMOD_GIVEN;
        symbolic->L = analyseOrdered(m_n, m_neighbours, m_later, perm, m_rows.size(), common.c);
        if (!symbolic->L)
            symbolic->L = cholmod().analyzeGiven(&A, perm.data(), nullptr, 0, &common.c);
    } else
        symbolic->L = cholmod().analyze(&A, &common.c);
    if (!symbolic->L)
        return false;
    if (ordered)
        symbolic->L->ordering = CHOLMOD_METIS; // the ordering CHOLMOD records for its own call of METIS
    if (symbolic->values) {
        if (symbolic->L->is_super && symbolic->L->xsize > 0)
            symbolic->values->expect(symbolic->L->xsize * sizeof(double));
        else
            symbolic->values.reset();
    }
    flops = common.c.fl;
    factorEntries = common.c.lnz;
    m_symbolic = std::move(symbolic);
    return true;
#else
    (void)flops;
    (void)factorEntries;
    return false;
#endif
}

SparseStiffness::SymbolicStructure SparseStiffness::symbolicStructure() const {
    SymbolicStructure out;
#ifdef KP_HAVE_CHOLMOD
    if (!m_symbolic || !m_symbolic->L->is_super)
        return out;
    const cholmod_factor& L = *m_symbolic->L;
    const auto copy = [](const void* from, std::size_t count) {
        const int* p = static_cast<const int*>(from);
        return std::vector<int>(p, p + count);
    };
    out.perm = copy(L.Perm, L.n);
    out.counts = copy(L.ColCount, L.n);
    out.super = copy(L.super, L.nsuper + 1);
    out.pi = copy(L.pi, L.nsuper + 1);
    out.px = copy(L.px, L.nsuper + 1);
    out.rows = copy(L.s, L.ssize);
#endif
    return out;
}

SparseStiffness::Outcome SparseStiffness::solve(std::vector<double>& rhs, std::size_t cases, double relativeTolerance,
                                                std::vector<std::size_t>& singular, double& singularLoad,
                                                const std::function<void()>& factorized, RunCancel* cancel) const {
#ifdef KP_HAVE_CHOLMOD
    singular.clear();
    singularLoad = 0.0;
    // Freedoms that nothing couples to any other.
    std::vector<char> coupled(m_n, 0);
    for (std::size_t j = 0; j < m_n; ++j)
        for (int at = m_columnStart[j]; at < m_columnStart[j + 1]; ++at) {
            const std::size_t i = static_cast<std::size_t>(m_rows[static_cast<std::size_t>(at)]);
            if (i != j && m_values[static_cast<std::size_t>(at)] != 0.0)
                coupled[i] = coupled[j] = 1;
        }
    // The matrix's values, or a copy of them where a diagonal is set below (the matrix may be solved again).
    ZeroedArray adjusted;
    const ZeroedArray* chosen = &m_values;
    std::vector<double> b(m_n * cases); // column-major for CHOLMOD
    for (std::size_t i = 0; i < m_n; ++i)
        for (std::size_t c = 0; c < cases; ++c)
            b[c * m_n + i] = rhs[i * cases + c];
    for (std::size_t i = 0; i < m_n; ++i) {
        const double d = (*chosen)[m_diagonal[i]];
        if (d > 0.0)
            continue;
        if (coupled[i])
            return Outcome::NeedsBand; // not positive definite: the band's pivots decide
        // Nothing stiffens this freedom at all: held at zero, its load reported.
        singular.push_back(i);
        if (chosen != &adjusted) {
            adjusted = m_values;
            chosen = &adjusted;
        }
        adjusted[m_diagonal[i]] = 1.0;
        for (std::size_t c = 0; c < cases; ++c) {
            singularLoad = std::max(singularLoad, std::fabs(b[c * m_n + i]));
            b[c * m_n + i] = 0.0;
        }
    }
    if (m_n == 0)
        return Outcome::Solved;
    if (!cholmod().loaded())
        return Outcome::NeedsBand;

    const ZeroedArray& values = *chosen;
    setOneBlasThread();
    Common common;
    cholmod_sparse A = wrap(m_n, m_columnStart, m_rows, values.data());
    // The symbolic factor of analyse(), copied: analysing again with its ordering gives the same one, since
    // the ordering is already postordered (CHOLMOD's weighted postorder of a postordered tree keeps it).
    cholmod_factor* L = m_symbolic ? cholmod().copyFactor(m_symbolic->L, &common.c) : cholmod().analyze(&A, &common.c);
    if (!L)
        throw std::bad_alloc();
    struct FreeFactor {
        cholmod_factor*& L;
        cholmod_common& c;
        ~FreeFactor() { cholmod().freeFactor(&L, &c); }
    } freeFactor{L, common.c};
    const int threads = sparseSolverThreads();
    if (cholmod().dense.complete() && L->is_super && L->xtype == CHOLMOD_PATTERN) {
        // The numeric factorization on the step's threads, into the symbolic factor's structure. Its
        // preparation comes first, while the factor's memory is still being made ready by the threads that
        // touch it (see analyse()): the block asked for next waits until all of it is touched.
        const SupernodalStructure structure = structureOf(*L);
        SupernodalFactorization factorization(structure, {m_columnStart.data(), m_rows.data(), values.data()},
                                              threads, cholmod().dense);
        auto* x = static_cast<double*>(cholmod().allocate(L->xsize, sizeof(double), &common.c));
        if (!x)
            throw std::bad_alloc();
        L->x = x; // freed with the factor from here on
        L->xtype = CHOLMOD_REAL;
        if (!factorization.factorize(x, cancel))
            return Outcome::NeedsBand; // not positive definite
        L->is_ll = 1;
        L->minor = m_n;
    } else {
        if (cancel && cancel->stopAt(RunBoundary::Factorization))
            throw RunStopped{};
        cholmod().factorize(&A, L, &common.c);
        if (cancel && cancel->stopAt(RunBoundary::Factorization))
            throw RunStopped{};
        if (common.c.status == CHOLMOD_OUT_OF_MEMORY)
            throw std::bad_alloc();
        if (common.c.status != CHOLMOD_OK || L->minor < m_n || !L->is_super)
            return Outcome::NeedsBand;
    }
    // Every pivot well clear of the band's limit, else the band decides.
    const int* perm = static_cast<const int*>(L->Perm);
    const int* super = static_cast<const int*>(L->super);
    const int* pi = static_cast<const int*>(L->pi);
    const int* px = static_cast<const int*>(L->px);
    const double* lx = static_cast<const double*>(L->x);
    for (std::size_t s = 0; s < L->nsuper; ++s) {
        const std::size_t nrows = static_cast<std::size_t>(pi[s + 1] - pi[s]);
        for (int j = super[s]; j < super[s + 1]; ++j) {
            const std::size_t k = static_cast<std::size_t>(j - super[s]);
            const double l = lx[static_cast<std::size_t>(px[s]) + k * nrows + k];
            const double original = std::fabs(values[m_diagonal[static_cast<std::size_t>(perm[j])]]);
            if (!(l * l > kPivotMargin * relativeTolerance * original))
                return Outcome::NeedsBand;
        }
    }
    if (factorized)
        factorized();
    if (cholmod().dense.solves() && L->xtype == CHOLMOD_REAL) {
        // CHOLMOD's solve (x = P' L'^-1 L^-1 P b) step for step, its triangular solves on the step's threads.
        std::vector<double> y(m_n * cases);
        for (std::size_t c = 0; c < cases; ++c)
            for (std::size_t k = 0; k < m_n; ++k)
                y[c * m_n + k] = b[c * m_n + static_cast<std::size_t>(perm[k])];
        solveSupernodal(structureOf(*L), lx, y.data(), cases, threads, cholmod().dense, cancel);
        for (std::size_t k = 0; k < m_n; ++k)
            for (std::size_t c = 0; c < cases; ++c)
                rhs[static_cast<std::size_t>(perm[k]) * cases + c] = y[c * m_n + k];
    } else {
        if (cancel && cancel->stopAt(RunBoundary::Substitution))
            throw RunStopped{};
        cholmod_dense B{};
        B.nrow = m_n;
        B.ncol = cases;
        B.nzmax = b.size();
        B.d = m_n;
        B.x = b.data();
        B.xtype = CHOLMOD_REAL;
        B.dtype = CHOLMOD_DOUBLE;
        cholmod_dense* X = cholmod().solve(CHOLMOD_A, L, &B, &common.c);
        if (!X)
            throw std::bad_alloc();
        const double* x = static_cast<const double*>(X->x);
        for (std::size_t i = 0; i < m_n; ++i)
            for (std::size_t c = 0; c < cases; ++c)
                rhs[i * cases + c] = x[c * m_n + i];
        cholmod().freeDense(&X, &common.c);
    }
    for (std::size_t i : singular)
        for (std::size_t c = 0; c < cases; ++c)
            rhs[i * cases + c] = 0.0;
    return Outcome::Solved;
#else
    (void)rhs;
    (void)cases;
    (void)relativeTolerance;
    (void)singular;
    (void)singularLoad;
    (void)factorized;
    (void)cancel;
    return Outcome::NeedsBand;
#endif
}

} // namespace kp::solver
