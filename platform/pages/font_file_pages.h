#pragma once
// Giving back the pages of font files. FreeType maps a font file whole and reads its tables in
// place; a CJK face is a file of tens of megabytes, and rendering a few dozen glyphs from it
// leaves megabytes of it resident (the kernel maps the neighbours of every page read, too).
// Text the program draws once and keeps as a picture needs none of them again.

namespace pages {

// Drops the resident pages of every private, read-only mapping of a font file (by its name's
// extension) that holds no page of its own: the kernel reads such pages back from the file if
// they are touched again, so a font still in use keeps working and only reads again. Returns
// how many mappings were released.
int release_font_file_pages();

}  // namespace pages
