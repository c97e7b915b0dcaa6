#pragma once

#include <cstdint>

/// Watches a running TPart::Load: told, as objects are created, how many there are so far, it
/// may let the program answer its user meanwhile and may stop the load.
class LoadObserver
{
public:
    virtual ~LoadObserver() = default;
    /// Called often during a load (at least once per object created), on the loading thread.
    /// Returning false stops the load as the load limit does, the part where it stopped saying
    /// "Loading stopped here: cancelled". Must not touch the structure being loaded.
    virtual bool KeepLoading(std::int64_t objectsCreated) = 0;
};
