// Whose something kept for a clock's serial under a line is, and which
// clocks an edit of the clocks file moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/kept_for_clock.h"

namespace vw {
namespace {

TEST(LoGuardado, whose_it_is_follows_the_line_it_was_kept_under) {
  const std::vector<std::string> ninguna, otra = {"L2"};
  struct Caso {
    const char* guardadoEn;
    const std::vector<std::string>& otras;
    DeQuienEs esperado;
  };
  const Caso casos[] = {
      {"L1", ninguna, DeQuienEs::DeSuLinea},    {"L1", otra, DeQuienEs::DeSuLinea},
      {"L2", otra, DeQuienEs::DeOtro},          {"L9", otra, DeQuienEs::Incierto},
      {"", otra, DeQuienEs::Incierto},          {"L9", ninguna, DeQuienEs::SoloConSuSerie},
      {"", ninguna, DeQuienEs::SoloConSuSerie},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(DeQuienEsLoGuardado(c.guardadoEn, "L1", c.otras), c.esperado) << c.guardadoEn << " " << c.otras.size();
}

// The clock on L1 at "Uno", seen alone with its serial, beside "Dos" on
// L2, or with "Dos" put on L1 too. A location tells the clock wherever its
// line went; another's tells another's; one no clock has, or none, leaves
// it to the line, which two clocks on one line do not tell apart.
TEST(LoGuardado, a_location_tells_the_clock_wherever_its_line_went) {
  const RelojYOtros solo{"L1", {}, "Uno"};
  const RelojYOtros conOtro{"L1", {"L2"}, "Uno", {"Dos"}};
  const RelojYOtros enSuLinea{"L1", {}, "Uno", {"Dos"}, true};
  const RelojYOtros mismoNombre{"L1", {"L2"}, "Uno", {"Uno"}};
  struct Caso {
    GuardadoPara guardado;
    const RelojYOtros& reloj;
    DeQuienEs esperado;
  };
  const Caso casos[] = {
      {{"L1", "Uno"}, solo, DeQuienEs::DeSuLinea},
      {{"L9", "Uno"}, solo, DeQuienEs::DeSuUbicacion},
      {{"L1", "Otro"}, solo, DeQuienEs::DeSuLinea},
      {{"L9", "Otro"}, solo, DeQuienEs::SoloConSuSerie},
      {{"L1"}, solo, DeQuienEs::DeSuLinea},
      {{"L1", "Uno"}, conOtro, DeQuienEs::DeSuLinea},
      {{"L2", "Uno"}, conOtro, DeQuienEs::DeSuUbicacion},
      {{"L9", "Uno"}, conOtro, DeQuienEs::DeSuUbicacion},
      {{"L1", "Dos"}, conOtro, DeQuienEs::DeOtro},
      {{"L9", "Dos"}, conOtro, DeQuienEs::DeOtro},
      {{"L1", "Otro"}, conOtro, DeQuienEs::Incierto},
      {{"L9", "Otro"}, conOtro, DeQuienEs::Incierto},
      {{"L2", "Otro"}, conOtro, DeQuienEs::DeOtro},
      {{"L1"}, conOtro, DeQuienEs::DeSuLinea},
      {{"L2"}, conOtro, DeQuienEs::DeOtro},
      {{"L9"}, conOtro, DeQuienEs::Incierto},
      {{""}, conOtro, DeQuienEs::Incierto},
      {{"L1", "Uno"}, enSuLinea, DeQuienEs::DeSuLinea},
      {{"L1", "Dos"}, enSuLinea, DeQuienEs::DeOtro},
      {{"L1"}, enSuLinea, DeQuienEs::Incierto},
      {{"L9"}, enSuLinea, DeQuienEs::Incierto},
      {{"L1", "Uno"}, mismoNombre, DeQuienEs::DeSuLinea},
      {{"L9", "Uno"}, mismoNombre, DeQuienEs::Incierto},
      {{"L2", "Uno"}, mismoNombre, DeQuienEs::DeOtro},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(DeQuienEsLoGuardado(c.guardado, c.reloj), c.esperado)
        << c.guardado.linea << " " << c.guardado.ubicacion << " " << c.reloj.otras.size() << " "
        << c.reloj.ubicacionesDeOtras.size() << c.reloj.lineaCompartida;
}

// The move each kept thing's clock went through: SEGUNDO moved from L2
// onto L1, where PRIMERO stays, and TERCERO renamed CUARTO on L3, made at
// once. What names a location goes only with the clock of that location;
// what names none, with the clock that left its line; what names its
// clock's location under another line, with that clock.
TEST(LoGuardado, each_kept_thing_goes_with_the_move_of_its_own_clock) {
  const std::vector<CambioDeLinea> cambios = {{"00888", "L2", "L1", "SEGUNDO", "SEGUNDO", true},
                                              {"00888", "L3", "L3", "TERCERO", "CUARTO", true}};
  struct Caso {
    GuardadoPara guardado;
    const CambioDeLinea* esperado;
  };
  const Caso casos[] = {
      {{"L2", "SEGUNDO"}, &cambios[0]}, {{"L2"}, &cambios[0]},          {{"L2", "PRIMERO"}, nullptr},
      {{"L1", "PRIMERO"}, nullptr},     {{"L1"}, nullptr},              {{"L9", "SEGUNDO"}, &cambios[0]},
      {{"L3", "TERCERO"}, &cambios[1]}, {{"L9", "TERCERO"}, &cambios[1]}, {{"", ""}, nullptr},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(CambioDe(cambios, "00888", c.guardado), c.esperado) << c.guardado.linea << " " << c.guardado.ubicacion;
  EXPECT_EQ(CambioDe(cambios, "00889", {"L2", "SEGUNDO"}), nullptr);
  // Two clocks of one location moved: which one a thing kept under a third
  // line is of cannot be told.
  const std::vector<CambioDeLinea> dos = {{"00888", "L1", "L5", "Planta", "Planta"},
                                          {"00888", "L2", "L6", "Planta", "Planta"}};
  EXPECT_EQ(CambioDe(dos, "00888", {"L9", "Planta"}), nullptr);
  EXPECT_EQ(CambioDe(dos, "00888", {"L2", "Planta"}), &dos[1]);
}

ConfiguracionReloj Registro(const std::string& serie, const std::string& puerto, const std::string& telefono,
                            int lugar) {
  ConfiguracionReloj r = ConfiguracionNueva();
  r[campo::NumeroSerie] = serie;
  r[campo::Puerto] = puerto;
  r[campo::Telefono] = telefono;
  r.lineaEnArchivo = lugar;
  return r;
}

// A clocks file whose record k is on port k at `ubicaciones[k - 1]`, of
// `series[k - 1]`.
TablaRelojes Tabla(const std::vector<std::string>& series, const std::vector<std::string>& ubicaciones) {
  TablaRelojes t;
  for (size_t i = 0; i < series.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    t[k] = Registro(series[i], std::to_string(k), "", k);
    t[k][campo::Ubicacion] = ubicaciones[i];
  }
  return t;
}

// A location found under another line names its clock only while no other
// clock of the serial (nor one whose serial is not known yet) has it: the
// clocks editor tells each clock it renamed whether its old location was
// its alone.
TEST(LoGuardado, a_rename_tells_whether_the_old_location_was_the_clock_s_alone) {
  const std::vector<std::string> series = {"00888", "00888", "_____", "00999", "00888", "00888"};
  const TablaRelojes antes = Tabla(series, {"A", "B", "C", "D", "C", "D"});
  const TablaRelojes despues = Tabla(series, {"X1", "X2", "X3", "X4", "X5", "X6"});
  const std::vector<CambioDeLinea> cambios = CambiosDeLinea(antes, despues, 6);
  EXPECT_EQ(cambios, (std::vector<CambioDeLinea>{{"00888", "1^9600^", "1^9600^", "A", "X1", true},
                                                 {"00888", "2^9600^", "2^9600^", "B", "X2", true},
                                                 {"00999", "4^9600^", "4^9600^", "D", "X4", true},
                                                 {"00888", "5^9600^", "5^9600^", "C", "X5", false},
                                                 {"00888", "6^9600^", "6^9600^", "D", "X6", true}}));
}

// Two clocks of one serial, A on port 1 and B on port 2, each with a
// backup naming its line and location. A is renamed "B", Aplicar, and
// back "A", Aplicar; or A renamed "B", then B renamed "A", one Aplicar
// each. B's backup names the location A leaves, under B's own line: it
// stays B's at each step, and A's follows A.
TEST(LoGuardado, a_clock_renamed_through_its_twin_s_name_takes_only_its_own) {
  const std::vector<std::string> series = {"00888", "00888"};
  struct Caso {
    const char* que;
    std::vector<std::vector<std::string>> ubicaciones;  // the table at each step, the first as it starts
    GuardadoPara deA, deB;                              // what each backup names at the end
  };
  const Caso casos[] = {
      {"A through B's name and back", {{"A", "B"}, {"B", "B"}, {"A", "B"}}, {"1^9600^", "A"}, {"2^9600^", "B"}},
      {"the names swapped one Aplicar at a time",
       {{"A", "B"}, {"B", "B"}, {"B", "A"}},
       {"1^9600^", "B"},
       {"2^9600^", "A"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    GuardadoPara deA{"1^9600^", "A"}, deB{"2^9600^", "B"};
    for (size_t paso = 1; paso < c.ubicaciones.size(); ++paso) {
      const std::vector<CambioDeLinea> cambios =
          CambiosDeLinea(Tabla(series, c.ubicaciones[paso - 1]), Tabla(series, c.ubicaciones[paso]), 2);
      for (GuardadoPara* g : {&deA, &deB})
        if (const CambioDeLinea* m = CambioDe(cambios, "00888", *g)) *g = {m->despues, m->ubicacionDespues};
    }
    EXPECT_EQ(deA, c.deA) << deA.linea << " " << deA.ubicacion;
    EXPECT_EQ(deB, c.deB) << deB.linea << " " << deB.ubicacion;
  }
}

// The table as the file gave it, and as the editor leaves it: the first
// clock moved to another address, the second and third swapped their ports,
// the fourth given another serial, the fifth (serial not known yet) moved,
// the sixth renamed on its line, a seventh added.
TEST(LoGuardado, the_clocks_moved_are_those_the_file_gave_on_another_line_with_their_serial) {
  TablaRelojes antes, despues;
  antes[1] = Registro("00888", "IP", "127.0.0.2:3001", 1);
  antes[2] = Registro("00300", "1", "", 2);
  antes[3] = Registro("00300", "2", "", 3);
  antes[4] = Registro("00400", "3", "", 4);
  antes[5] = Registro("_____", "4", "", 5);
  antes[6] = Registro("00600", "5", "", 6);
  // Deleting a clock moves the records after it up: the place in the file
  // tells each, not the index.
  despues[1] = Registro("00888", "IP", "127.0.0.7:3001", 1);
  despues[2] = Registro("00300", "2", "", 2);
  despues[3] = Registro("00300", "1", "", 3);
  despues[4] = Registro("00401", "9", "", 4);
  despues[5] = Registro("_____", "8", "", 5);
  despues[6] = Registro("00600", "5", "", 6);
  despues[7] = Registro("00888", "7", "", 0);
  antes[6][campo::Ubicacion] = "Almacen";
  despues[6][campo::Ubicacion] = " Deposito ";
  const std::vector<CambioDeLinea> cambios = CambiosDeLinea(antes, despues, 7);
  EXPECT_EQ(cambios, (std::vector<CambioDeLinea>{{"00888", "IP^9600^127.0.0.2:3001", "IP^9600^127.0.0.7:3001"},
                                                 {"00300", "1^9600^", "2^9600^"},
                                                 {"00300", "2^9600^", "1^9600^"},
                                                 {"00600", "5^9600^", "5^9600^", "Almacen", "Deposito", true}}));
  // The swap is made at once: each clock's old line goes to its new one.
  EXPECT_EQ(LineaMudada(cambios, "00300", "1^9600^"), std::optional<std::string>("2^9600^"));
  EXPECT_EQ(LineaMudada(cambios, "00300", "2^9600^"), std::optional<std::string>("1^9600^"));
  EXPECT_EQ(LineaMudada(cambios, "00301", "1^9600^"), std::nullopt);
  EXPECT_EQ(LineaMudada(cambios, "00600", "5^9600^"), std::nullopt) << "renamed, it stays on its line";
  EXPECT_EQ(LineaMudada(cambios, " 00888", "IP^9600^127.0.0.2:3001"),
            std::optional<std::string>("IP^9600^127.0.0.7:3001"));
}

}  // namespace
}  // namespace vw
