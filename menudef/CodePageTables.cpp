/*
 * Builds a code page's table from its packed texts the first time its number is asked for, and
 * hands out the same table afterwards. findCodePageTable picks the packed entry, unpack fills the
 * table, and Numbers reads each text from front to back as a stream of integers. Many values are
 * steps from the one before, so a text makes sense only when read in order from its start.
 */
#include "menudef/CodePageTables.h"

#include "menudef/CodePageData.h"

#include <memory>
#include <mutex>
#include <string_view>

namespace quillora::menudef {

namespace {

// The numbers of the packed form: five bits a character of the base64 alphabet, the sixth saying more follow.
class Numbers {
public:
    explicit Numbers(const char* text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // The lowest five bits come first: "hB" is 33 and 1, so 1 with more to follow, then 1 << 5,
    // which makes 33. The end of the text also ends a number.
    std::uint32_t next()
    {
        std::uint32_t value = 0;
        for (int shift = 0; pos_ < text_.size(); shift += 5) {
            const unsigned digit = digitOf(text_[pos_++]);
            value |= (digit & 31u) << shift;
            if (!(digit & 32u))
                break;
        }
        return value;
    }

    // The lowest bit carries the sign, so small steps either way stay short: 0, 1, 2, 3 read as 0,
    // -1, 1, -2.
    std::int32_t nextSigned()
    {
        const std::uint32_t v = next();
        return (v & 1u) ? -static_cast<std::int32_t>((v + 1) / 2) : static_cast<std::int32_t>(v / 2);
    }

private:
    static unsigned digitOf(char c)
    {
        if (c >= 'A' && c <= 'Z')
            return static_cast<unsigned>(c - 'A');
        if (c >= 'a' && c <= 'z')
            return static_cast<unsigned>(c - 'a' + 26);
        if (c >= '0' && c <= '9')
            return static_cast<unsigned>(c - '0' + 52);
        return c == '+' ? 62u : 63u;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::unique_ptr<CodePageTable> unpack(const tables::PackedTable& packed)
{
    auto table = std::make_unique<CodePageTable>();
    table->byByte.fill(CodePageTable::kNone);
    table->byCharacter.assign(0x10000, 0);

    // The lead bytes have to be read before the runs, which look up leadRow and write into pairs
    // at its full size.
    Numbers leads(packed.leads);
    std::uint8_t rows = 0;
    while (!leads.atEnd()) {
        const std::uint32_t first = leads.next();
        const std::uint32_t last = leads.next();
        for (std::uint32_t lead = first; lead <= last && lead < 256; ++lead)
            table->leadRow[lead] = ++rows;
    }
    table->doubleByte = rows > 0;
    table->pairs.assign(std::size_t{rows} * 256, CodePageTable::kNone);

    // Every sequence's character; a character read from two sequences is written as the lower unless a choice
    // below says otherwise.
    Numbers runs(packed.runs);
    std::uint32_t sequence = 0;
    std::int32_t character = 0;
    while (!runs.atEnd()) {
        // Both steps count from just past the previous run, where the inner loop left them: after
        // a run of 128 from 0, a step of 0 goes on at 128. The length is stored less one, so no
        // run is empty.
        sequence += runs.next();
        character += runs.nextSigned();
        const std::uint32_t length = runs.next() + 1;
        for (std::uint32_t k = 0; k < length; ++k, ++sequence, ++character) {
            const auto c = static_cast<char16_t>(character);
            if (sequence < 256) {
                table->byByte[sequence] = c;
            } else {
                const std::uint8_t row = table->leadRow[sequence >> 8];
                // Rows count from 1, so trail byte 0x40 in row 2 lands at 256 + 64 = 320.
                table->pairs[std::size_t{row - 1u} * 256 + (sequence & 0xFF)] = c;
                table->trail[sequence & 0xFF] = true;
            }
            auto& written = table->byCharacter[c];
            // Sequences rise through the runs, so the first one stored is the lower and a later
            // one finds the entry taken.
            if (written == 0 && c != 0)
                written = static_cast<std::uint16_t>(sequence);
        }
    }
    Numbers choices(packed.choices);
    std::uint32_t chosen = 0;
    while (!choices.atEnd()) {
        chosen += choices.next();
        // This has to follow the runs, as it overwrites the sequence they stored.
        table->byCharacter[chosen & 0xFFFF] = static_cast<std::uint16_t>(choices.next());
    }
    Numbers decompositions(packed.decompositions);
    std::uint32_t decomposed = 0;
    while (!decompositions.atEnd()) {
        decomposed += decompositions.next();
        const auto base = static_cast<std::uint8_t>(decompositions.next());
        const auto mark = static_cast<std::uint8_t>(decompositions.next());
        table->decompositions.push_back({static_cast<char16_t>(decomposed), base, mark});
    }
    return table;
}

} // namespace

const CodePageTable* findCodePageTable(unsigned number)
{
    for (std::size_t i = 0; i < tables::kPackedTableCount; ++i) {
        if (tables::kPackedTables[i].number != number)
            continue;
        // Each table is unpacked by the first to ask for it and kept; CodePage asks once a code page.
        static std::mutex mutex;
        // The vector never grows and each table has its own allocation, so the address returned
        // stays good after the lock is released.
        static std::vector<std::unique_ptr<CodePageTable>> unpacked(tables::kPackedTableCount);
        // Held through the unpacking as well, so two threads asking at once cannot both build the
        // table.
        const std::lock_guard lock(mutex);
        if (!unpacked[i])
            unpacked[i] = unpack(tables::kPackedTables[i]);
        return unpacked[i].get();
    }
    return nullptr;
}

} // namespace quillora::menudef
