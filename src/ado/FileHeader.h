#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ado {

/// What page 0 of a Jet or Access file says about the file: its format (Jet 3, Jet 4, or ACE 12
/// to 17 as Access 2007 and later write it), page size, whether a database password is set and
/// whether the pages are encrypted or encoded.
struct FileHeader
{
    /// The version byte: 0 Jet 3, 1 Jet 4, 2 ACE 12 (Access 2007), 3 ACE 14 (Access 2010),
    /// 4 ACE 15 (Access 2013), 5 ACE 16 (Access 2016), 6 ACE 17 (Access 2019).
    int version = 0;
    bool ace = false;  // "Standard ACE DB" rather than "Standard Jet DB"
    std::uint32_t pageSize = 0;
    bool hasPassword = false;
    bool encrypted = false;  // as the header says; DatabaseFile::Check also looks at page 2

    /// Number of bytes Parse needs to see everything it looks at (less is fine for short files).
    static constexpr std::size_t BytesNeeded = 0x300;

    enum class Verdict { Ok, NotJet, UnknownVersion };

    /// Reads the header from the first `size` bytes of a file. NotJet when the signature is not
    /// Jet's or ACE's, UnknownVersion when the version byte names no format we know (then only
    /// `version` is set). Never throws.
    static Verdict Parse(const unsigned char *bytes, std::size_t size, FileHeader &header);

    /// "Jet 3 database (Access 97)", "Jet 4 database (Access 2000-2003)",
    /// "Access 2007 database (ACE 12)", ... "Access 2019 database (ACE 17)".
    std::string FormatName() const;
};

}  // namespace ado
