#pragma once

#include <string>

namespace ado {

/// Where the running executable lies, as the kernel records it.
class ProgramFile
{
public:
    /// The folder of the running executable, from its real path (/proc/self/exe) taken as
    /// bytes, whatever their encoding, without a trailing separator (the root is "/").
    /// A program file moved since it started is found where it is now. Throws Error when the
    /// folder cannot be determined: the path cannot be read, or it no longer names the running
    /// program (the file was deleted since it started). Never guesses.
    static std::string Folder();
};

}  // namespace ado
