#pragma once

#include <cstdint>

/// The byte stream that the reader helper (vantorel-jetreader) writes on its standard output and
/// RowStreamParser reads. All integers little-endian.
///
///   stream   := magic record* end
///   magic    := "VJR1"
///   record   := 'C' table            (catalog request: one per user table, in catalog order)
///             | 'R' value{columns}   (rows request: one per row)
///   table    := name u32:rowCount u16:columnCount (name u8:jetType){columnCount}
///   name     := u16:length bytes     (UTF-8)
///   value    := u8:0                 Null
///             | u8:1 i16 | u8:2 i32 | u8:3 f64 (IEEE 754)
///             | u8:4 u32:length bytes   UTF-8 text
///             | u8:5 i64                 Large Number (BigInt)
///   end      := 'E' u32:recordCount
namespace ado::stream {

inline constexpr char Magic[4] = {'V', 'J', 'R', '1'};

inline constexpr std::uint8_t TableRecord = 'C';
inline constexpr std::uint8_t RowRecord = 'R';
inline constexpr std::uint8_t EndRecord = 'E';

enum class ValueTag : std::uint8_t {
    Null = 0,
    Int16 = 1,
    Int32 = 2,
    Double = 3,
    Text = 4,
    Int64 = 5
};

/// Jet has at most 255 columns per table.
inline constexpr int MaxColumns = 255;
/// Object names are at most 64 characters; 4 UTF-8 bytes each at worst.
inline constexpr int MaxNameBytes = 256;

/// The longest long value (Memo) the helper reads, in stored bytes (UCS-2 in Jet 4: 4 Mi
/// characters). Jet allows 1 GiB, but no field of the viewer shows more than 32,767 characters
/// and Access's own forms enter at most 65,535; a longer value is refused rather than held.
inline constexpr std::uint32_t MaxMemoBytes = 8u << 20;
/// Its UTF-8 form: at most 3 bytes for each stored byte (a Jet 3 code page byte above 0x7F).
inline constexpr std::uint32_t MaxTextBytes = 3 * MaxMemoBytes;

/// Exit codes of the helper. Every one but ExitOk comes with a diagnosis line on standard
/// error, "jetreader: <what is wrong>".
enum ExitCode : int {
    ExitOk = 0,
    ExitUsage = 2,
    ExitOpenFailed = 3,
    ExitCatalogFailed = 4,
    ExitNoSuchTable = 5,
    ExitReadFailed = 6,
    ExitWriteFailed = 7,
    ExitTooLong = 8,    // a value longer than MaxMemoBytes
    ExitDataFault = 9,  // reading the file's data crashed the reader (a fatal signal, caught)
};

}  // namespace ado::stream
