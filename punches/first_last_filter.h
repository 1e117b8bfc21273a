#pragma once
// First-and-last punch filter (clock option bit 5): of each card's punches
// on one calendar day only the first and the last are kept, and the capture
// file is rewritten in chronological order. Because the capture file itself
// is rewritten, the punch file and the daily files both get the thinned
// lines.
#include <filesystem>
#include <string>
#include <vector>

namespace vw {

// The lines kept, in output order. A card's day is the card and the
// "dd/MM/yy" after the line's first blank; within it punches rank by the
// text from the blank after the date on (time, clock, code, suffix), and
// the lowest and the highest are kept (a single punch once, two identical
// lines both). The kept lines come out ordered by two-digit year, month,
// day, then time, card, clock and code, exactly as they were written.
// Cards are compared right-aligned with zeros to the widest card in the
// file, so lines of clocks with different card digits group by card.
// Lines that are not shaped like a capture line (no card before a blank, or
// no "dd/MM/yy" after it) are not thinned: they follow, unchanged and in
// their order, so that the later steps see and report them. Empty lines are
// dropped.
std::vector<std::string> PrimeraYUltima(const std::vector<std::string>& lineas);

// Rewrites the capture file with PrimeraYUltima (temporary file, fsync,
// rename). True when it was rewritten or does not exist; false when it
// could not be read or replaced, and then the file is left as it was.
bool DejarPrimeraYUltima(const std::filesystem::path& archivoCaptura);

}  // namespace vw
