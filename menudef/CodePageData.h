#pragma once
// The packed form of the code-page tables, generated into CodePageData.cpp by tools/codepages/make_tables.py
// (its header says how it is packed), unpacked by CodePageTables.cpp.

#include <cstddef>

namespace quillora::menudef::tables {

struct PackedTable {
    unsigned number;
    const char* leads;          // lead-byte ranges, first and last byte each
    const char* runs;           // runs of sequences whose characters follow one another
    const char* choices;        // characters read from two sequences, written as the one that is not the lower
    const char* decompositions; // characters the table lacks, written as a base letter and a combining mark
};

extern const PackedTable kPackedTables[];
extern const std::size_t kPackedTableCount;

} // namespace quillora::menudef::tables
