#include "Store.h"

#include "FolderStore.h"

#include <vector>

namespace {
std::unique_ptr<Store> &installed()
{
    static std::unique_ptr<Store> store;
    return store;
}
} // namespace

Store &currentStore()
{
    std::unique_ptr<Store> &store = installed();
    if (!store)
        store = std::make_unique<FolderStore>();
    return *store;
}

void installStore(std::unique_ptr<Store> store)
{
    // A window made before may still hold the store it was given: that one lives on.
    static std::vector<std::unique_ptr<Store>> earlier;
    if (installed())
        earlier.push_back(std::move(installed()));
    installed() = std::move(store);
}
