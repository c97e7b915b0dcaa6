#include "ObjectConnections.h"

#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace {

struct Entry
{
    std::shared_ptr<ado::Connection> connection;  // changed under the lock, when no one holds it
    std::atomic<std::int64_t> holders{0};
};

struct Registry
{
    std::mutex lock;
    std::array<Entry, 256> entries;  // 0 stays empty
};

Registry &TheRegistry()
{
    // Never destroyed: an object that outlives the program's statics still finds its slot.
    static Registry *registry = new Registry;
    return *registry;
}

}  // namespace

ObjectConnections::Slot ObjectConnections::Hold(const std::shared_ptr<ado::Connection> &connection)
{
    if (!connection)
        return 0;
    Registry &registry = TheRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    std::size_t free = 0;
    for (std::size_t slot = 1; slot < registry.entries.size(); ++slot) {
        Entry &entry = registry.entries[slot];
        if (entry.connection == connection) {
            entry.holders.fetch_add(1, std::memory_order_relaxed);
            return static_cast<Slot>(slot);
        }
        if (free == 0 && !entry.connection)
            free = slot;
    }
    if (free == 0)
        throw std::length_error("More than 255 databases have parts or operations at once.");
    Entry &entry = registry.entries[free];
    entry.connection = connection;
    entry.holders.store(1, std::memory_order_relaxed);
    return static_cast<Slot>(free);
}

void ObjectConnections::HoldAgain(Slot slot) noexcept
{
    if (slot != 0)
        TheRegistry().entries[slot].holders.fetch_add(1, std::memory_order_relaxed);
}

void ObjectConnections::Release(Slot slot) noexcept
{
    if (slot == 0)
        return;
    Registry &registry = TheRegistry();
    Entry &entry = registry.entries[slot];
    if (entry.holders.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    std::shared_ptr<ado::Connection> last;  // goes after the lock is given back
    {
        const std::lock_guard<std::mutex> guard(registry.lock);
        // Held again meanwhile (Hold found it before the lock was taken here): it stays.
        if (entry.holders.load(std::memory_order_acquire) == 0)
            last = std::move(entry.connection);
    }
}

const std::shared_ptr<ado::Connection> &ObjectConnections::Of(Slot slot) noexcept
{
    return TheRegistry().entries[slot].connection;
}
