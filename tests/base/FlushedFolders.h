#pragma once
// The folders that fsync was called on while the base tests ran (see
// FlushedFolders.cpp), to show that a replaced file's folder entry is flushed.

#include <filesystem>
#include <vector>

namespace tavio::test {

std::vector<std::filesystem::path>& FlushedFolders();

}  // namespace tavio::test
