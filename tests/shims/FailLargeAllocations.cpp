// Preloaded into tonvera-cli: every allocation of at least
// $FAIL_ALLOCATIONS_FROM bytes throws std::bad_alloc, as it would with the
// memory gone, so a test can see what the program then says.

#include <cstdlib>
#include <new>

namespace {

std::size_t Limit()
{
    static const std::size_t limit = [] {
        const char *from = std::getenv("FAIL_ALLOCATIONS_FROM");
        return from ? std::size_t(std::strtoull(from, nullptr, 10)) : std::size_t(-1);
    }();
    return limit;
}

} // namespace

void *operator new(std::size_t size)
{
    if (size >= Limit())
        throw std::bad_alloc();
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}
