// The ads inventory from any bytes, read from a file as a --ads run reads it.
#include "engine/ads_sdk/ad_inventory.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratch_dir() / "inventory.json";
    fuzz::write_file(file, fuzz::text(data, size));
    engine::AdInventory inventory;
    (void)engine::AdInventory::load(file, inventory);
    return 0;
}
