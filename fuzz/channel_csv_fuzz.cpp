// Any bytes as a CSV channel list imported into the built-in image, by Location and from MR 1 on,
// as File > Import CSV does. Every row is taken or refused with a line inside the text, a list
// that cannot be read changes nothing, and the channels that come out export and import again
// without a change (the round trip the program promises for any image).

#include "FuzzCheck.h"
#include "exchange/ChannelCsv.h"
#include "exchange/ChannelImport.h"
#include "model/Document.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

using namespace kt57;

namespace {

void importOnce(std::string_view csv, ImportStart start)
{
    auto data = std::make_unique<ImageData>();
    data->image = defaultImage();
    unpackImage(*data);
    const ChannelTable before = data->table;

    const ImportResult result = importChannelCsv(data->table, data->system, csv, start);
    const long lines = std::count(csv.begin(), csv.end(), '\n') + std::count(csv.begin(), csv.end(), '\r') + 1;
    for (const RefusedRow& row : result.refused)
        FUZZ_CHECK(row.line >= 1 && row.line <= lines);
    if (!result.error.empty() || !result.changed)
        FUZZ_CHECK(data->table.entries == before.entries);

    packImage(*data);
    unpackImage(*data);
    packImage(*data);
    const MemoryImage saved = data->image;
    const ImportResult again = importChannelCsv(data->table, data->system, exportChannelCsv(data->table));
    FUZZ_CHECK(again.error.empty() && again.refused.empty());
    packImage(*data);
    FUZZ_CHECK(data->image == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view csv(reinterpret_cast<const char*>(bytes), size);
    importOnce(csv, std::nullopt);
    importOnce(csv, kGroupStart[GroupMr]);
    return 0;
}
