#pragma once
// How playlist rows are named from paths and addresses, and how several paths
// travel in one text.

#include <string>
#include <string_view>
#include <vector>

namespace tavio {

// The part after the last "/" (the whole text when there is none).
std::string_view FileNamePart(std::string_view path);

// The row title of a file or address: its file-name part without the
// extension (cut at the last "."). A name without any "." is kept whole.
std::string TitleFromPath(std::string_view path);

// The text after the last "." of a file name; empty when it has none.
std::string_view ExtensionOf(std::string_view fileName);

// Splits "a;b;c" at every ";". An empty text gives no items; empty pieces
// between separators are kept, as the row for them would be.
std::vector<std::string> SplitPathList(std::string_view list);

}  // namespace tavio
