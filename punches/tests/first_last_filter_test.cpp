/*
 * Checks the thinning of a capture to the first and last punch of each card and day, first on
 * lines in memory and then on the capture file itself. The table pins down grouping, ties, order
 * and the treatment of lines that cannot be read. The file test adds what the lines alone cannot
 * show: line ends, an empty file and a missing one.
 */
#include "punches/first_last_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

using Lineas = std::vector<std::string>;

TEST(PrimeraYUltima, keeps_first_and_last_of_each_card_and_day_in_chronological_order) {
  struct Caso {
    const char* nombre;
    // The lines as captured, in any order: the first and last of a group are found by date and
    // time, not by place in the list.
    Lineas entrada;
    Lineas salida;
  };
  // At equal times the clock number decides, so of 00012, 00007 and 00009 the middle one goes.
  // Years compare as two digits, which puts 01/01/00 before 31/12/99. Cards 123, 00123 and 0000123
  // form one group, yet each kept line comes out with its own text and width. A line with no card,
  // or with "ab" for a day, belongs to no group and keeps its place among its like at the end.
  const std::vector<Caso> casos = {
      {"four punches keep the outer two",
       {"01234 17/05/24 12:01 00012 20", "01234 17/05/24 07:58 00012 20",
        "01234 17/05/24 17:05 00012 20", "01234 17/05/24 13:00 00012 20"},
       {"01234 17/05/24 07:58 00012 20", "01234 17/05/24 17:05 00012 20"}},
      {"one punch is kept once, two are both kept",
       {"01234 17/05/24 08:00 00012 20", "00077 17/05/24 09:00 00012 20",
        "00077 17/05/24 18:00 00012 20"},
       {"01234 17/05/24 08:00 00012 20", "00077 17/05/24 09:00 00012 20",
        "00077 17/05/24 18:00 00012 20"}},
      {"two identical lines that are a group's only lines are both kept",
       {"01234 17/05/24 08:00 00012 20", "01234 17/05/24 08:00 00012 20"},
       {"01234 17/05/24 08:00 00012 20", "01234 17/05/24 08:00 00012 20"}},
      {"cards interleave by time; at equal times the lower card first",
       {"01234 17/05/24 08:00 00012 20", "01234 17/05/24 17:00 00012 20",
        "00077 17/05/24 08:00 00012 20", "00077 17/05/24 09:30 00012 20"},
       {"00077 17/05/24 08:00 00012 20", "01234 17/05/24 08:00 00012 20",
        "00077 17/05/24 09:30 00012 20", "01234 17/05/24 17:00 00012 20"}},
      {"midnight splits the days",
       {"01234 18/05/24 00:10 00012 20", "01234 17/05/24 23:50 00012 20"},
       {"01234 17/05/24 23:50 00012 20", "01234 18/05/24 00:10 00012 20"}},
      {"same time: the lower clock is the first, the higher the last",
       {"01234 17/05/24 08:00 00012 20", "01234 17/05/24 08:00 00007 20",
        "01234 17/05/24 08:00 00009 20"},
       {"01234 17/05/24 08:00 00007 20", "01234 17/05/24 08:00 00012 20"}},
      {"order follows the two-digit year",
       {"01234 31/12/99 08:00 00012 20", "01234 01/01/00 08:00 00012 20"},
       {"01234 01/01/00 08:00 00012 20", "01234 31/12/99 08:00 00012 20"}},
      {"a canteen suffix travels with its line",
       {"01234 17/05/24 12:00 00012 01 $4.50", "01234 17/05/24 12:30 00012 0102",
        "01234 17/05/24 12:10 00012 01 $4.50"},
       {"01234 17/05/24 12:00 00012 01 $4.50", "01234 17/05/24 12:30 00012 0102"}},
      {"cards of different widths group by value",
       {"123 17/05/24 08:00 00012 20", "00123 17/05/24 12:00 00012 20",
        "0000123 17/05/24 17:00 00012 20"},
       {"123 17/05/24 08:00 00012 20", "0000123 17/05/24 17:00 00012 20"}},
      {"lines that are no capture line are kept unchanged after the others; empty ones dropped",
       {"garbage", "01234 17/05/24 08:00 00012 20", "", " 17/05/24 09:00 00012 20",
        "01234 ab/05/24 10:00 00012 20", "01234 17/05/24 11:00 00012 20"},
       {"01234 17/05/24 08:00 00012 20", "01234 17/05/24 11:00 00012 20", "garbage",
        " 17/05/24 09:00 00012 20", "01234 ab/05/24 10:00 00012 20"}},
      {"nothing in, nothing out", {}, {}},
  };
  for (const auto& c : casos) EXPECT_EQ(PrimeraYUltima(c.entrada), c.salida) << c.nombre;
}

TEST(DejarPrimeraYUltima, rewrites_the_capture_file_in_place) {
  EntornoPrueba p;
  const auto ruta = p.entorno.Archivo("RelojTmp.txt");
  // The input mixes a bare line feed, a CR LF and a last line with no end. The rewritten file ends
  // every line with CR LF, the last included.
  p.Escribir("RelojTmp.txt",
             "01234 17/05/24 12:01 00012 20\n01234 17/05/24 07:58 00012 20\r\n"
             "01234 17/05/24 17:05 00012 20");
  ASSERT_TRUE(DejarPrimeraYUltima(ruta));
  EXPECT_EQ(p.Leer("RelojTmp.txt"), "01234 17/05/24 07:58 00012 20\r\n01234 17/05/24 17:05 00012 20\r\n");

  // No lines in means no bytes out: the file stays empty and gets no lone line end.
  p.Escribir("RelojTmp.txt", "");
  EXPECT_TRUE(DejarPrimeraYUltima(ruta));
  EXPECT_EQ(p.Leer("RelojTmp.txt"), "");

  std::filesystem::remove(ruta);
  // A missing capture is a success with nothing to do, and the call must not leave an empty file
  // in its place.
  EXPECT_TRUE(DejarPrimeraYUltima(ruta));
  EXPECT_FALSE(p.Existe("RelojTmp.txt"));
}

}  // namespace
}  // namespace vw
