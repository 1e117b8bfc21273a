// Two clocks that report one serial, 00888, each on a serial port of its
// own (port 3 is the first clock's cable too), each on a network address
// of its own, or one on a network address beside one on a port no clock
// answers, through the program's own sessions. What the program keeps for
// each of them (its parameter backups, the mark of a card list cut short)
// stays its own: a folder copied without its files' times gives no clock
// the other's backup, two clocks whose addresses are swapped in the clocks
// editor each keep their own backups, so do two clocks one of which is
// given the other's location (and its own back, or the other its former
// one), also when the program is stopped between the clocks file and the
// backups' moves, and a clock taken out of the clocks
// file and put back on another port gets the list it never took whole,
// while the other clock, which has it, does not get it again. Between
// sessions the clocks file is edited in the clocks editor, or by hand with
// the program closed.
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <utime.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/configured_clock.h"
#include "platform/text_file.h"
#include "program/tests/clock_editor_typing.h"
#include "program/tests/killed_program.h"
#include "program/tests/real_program_fixture.h"
#include "punches/tests/unerased_record_fixture.h"
#include "punches/unerased_record.h"
#include "punches/unerased_record_file.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {
namespace {

using V = std::vector<std::string>;

// Clock A (k = 1) or B (k = 2) in the clocks file, on `puerto`.
std::string Registro(int k, const std::string& puerto, const std::string& lista, const std::string& opciones) {
  const std::string nombre = k == 1 ? "A" : "B";
  return "00888^" + puerto + "^9600^^R" + nombre + ".TXT^" + lista + "^^0^0^Reloj " + nombre + "^1^" + opciones +
         " 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
}

struct SerieCompartidaEnPrograma : ::testing::Test {
  sim::SimuladorRelojes simulador;
  int linea[3] = {-1, -1, -1};  // the simulator's, of clocks A and B
  CarpetaTemporal carpeta;
  std::unique_ptr<ProgramaReal> p;

  void TearDown() override {
    p.reset();
    simulador.Detener();
  }

  // The clocks each on a serial port of its own, or, given `red`, each on
  // a network address of its own: `red` & 93 (A) and `red` & 94 (B).
  void Relojes(const sim::ConfiguracionReloj& a, const sim::ConfiguracionReloj& b, const std::string& red = "") {
    int k = 1;
    for (const sim::ConfiguracionReloj& r : {a, b}) {
      sim::ConfiguracionLinea l;
      if (red.empty()) l.transporte = sim::Transporte::Pty;
      else l = sim::LineaTcp(red + (k == 1 ? "93" : "94"));
      l.relojes = {r};
      const sim::LineaAbierta abierta = simulador.AgregarLinea(l);
      ASSERT_TRUE(abierta.ok) << abierta.error;
      linea[k++] = abierta.indice;
    }
    ASSERT_TRUE(simulador.Iniciar());
    const std::string puertos = red.empty() ? "Puerto1=" + simulador.RutaPty(linea[1]) + "\r\nPuerto2=" +
                                                  simulador.RutaPty(linea[2]) + "\r\nPuerto3=" +
                                                  simulador.RutaPty(linea[1]) + "\r\n"
                                            : "";
    ASSERT_TRUE(ReemplazarArchivo(Archivo("VornWin.ini"), "[Idioma]\r\nSP\r\n\r\n[Autom\xE1tico]\r\nIntentos= 1\r\n" +
                                                            puertos + "\r\n"));
  }

  std::filesystem::path Archivo(const std::string& nombre) const { return carpeta.Ruta() / nombre; }
  std::string Leer(const std::string& nombre) const { return LeerArchivo(Archivo(nombre)).value_or(""); }

  // The program started anew on the folder, its clocks file written by
  // hand while it was closed.
  void Arrancar(const std::string& relojes) {
    p.reset();
    ASSERT_TRUE(ReemplazarArchivo(Archivo("VornW.cfg"), relojes));
    p = std::make_unique<ProgramaReal>(carpeta.Ruta());
    ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  }

  void Comunicar() { ASSERT_TRUE(p->Comunicar()); }

  void Con(int k, const std::function<void(sim::RelojSimulado&)>& accion) {
    ASSERT_TRUE(simulador.ConRelojEnLinea(linea[k], "00888", accion));
  }
  sim::DatosReloj Datos(int k) {
    sim::DatosReloj d;
    EXPECT_TRUE(simulador.ConRelojEnLinea(linea[k], "00888", [&](sim::RelojSimulado& r) { d = r.Datos(); }));
    return d;
  }
  // How many of the commands clock k took from its `desde`-th on begin
  // with `prefijo` (a clock keeps far more than these tests send it).
  long Comandos(int k, const std::string& prefijo, size_t desde) {
    const sim::DatosReloj d = Datos(k);
    return std::count_if(d.comandos.begin() + static_cast<std::ptrdiff_t>(std::min(desde, d.comandos.size())),
                         d.comandos.end(), [&](const sim::ComandoRecibido& c) { return c.texto.starts_with(prefijo); });
  }

  // Clock k's block in the last report.
  V Bloque(int k) {
    const V lineas = LeerLineas(Archivo("Reportes.lst")).value_or(V{});
    V bloque;
    for (size_t i = 0; i < lineas.size(); ++i) {
      if (lineas[i].rfind(" Registrador: ", 0) != 0) continue;
      const bool suyo = i + 1 < lineas.size() && lineas[i + 1].ends_with(k == 1 ? "Reloj A" : "Reloj B");
      if (!suyo) continue;
      bloque.clear();
      for (size_t j = i; j < lineas.size() && (j == i || lineas[j].rfind(" Registrador: ", 0) != 0); ++j)
        bloque.push_back(lineas[j]);
    }
    return bloque;
  }
};

V Respaldos(const std::filesystem::path& carpeta) {
  V r;
  for (const auto& e : std::filesystem::directory_iterator(carpeta))
    if (e.path().filename().string().rfind("par", 0) == 0) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

// The display texts of the two clocks' parameter blocks, as the backups and
// the memory writes carry them from byte 0x50.
constexpr const char* kPrimero = "5052494D45524F";  // PRIMERO
constexpr const char* kSegundo = "534547554E444F";  // SEGUNDO

// Each clock's first session leaves a backup of its own: par00888.000 A's,
// .001 B's. The folder is then copied without its files' times, so that
// .001 lists as the older. A's next healthy session names its new backup
// with a number no file has, and drops it as equal to its own: B's stays,
// and B's memory fault in that session gets B's block back. A's fault at the
// session after gets A's. Neither gets the standard values, nor a byte of
// the other's block.
TEST_F(SerieCompartidaEnPrograma, each_clock_gets_its_own_block_back_after_the_folder_was_copied_without_its_times) {
  sim::ConfiguracionReloj a, b;
  a.modelo = b.modelo = sim::Modelo::Vorn;
  a.serie = b.serie = "00888";
  a.textoDisplay = "PRIMERO";
  b.textoDisplay = "SEGUNDO";
  ASSERT_NO_FATAL_FAILURE(Relojes(a, b));
  ASSERT_NO_FATAL_FAILURE(Arrancar(Registro(1, "1", "", "3") + Registro(2, "2", "", "3")));
  ASSERT_NO_FATAL_FAILURE(Comunicar());
  ASSERT_EQ(Respaldos(carpeta.Ruta()), (V{"par00888.000", "par00888.001"}));
  ASSERT_NE(Leer("par00888.000").find(std::string("9050") + kPrimero), std::string::npos);
  ASSERT_NE(Leer("par00888.001").find(std::string("9050") + kSegundo), std::string::npos);
  const auto fecha = std::filesystem::last_write_time(Archivo("par00888.000"));
  std::filesystem::last_write_time(Archivo("par00888.001"), fecha - std::chrono::hours(1));

  for (const auto& [reloj, propio, ajeno] : {std::tuple{2, kSegundo, kPrimero}, std::tuple{1, kPrimero, kSegundo}}) {
    SCOPED_TRACE(reloj);
    ASSERT_NO_FATAL_FAILURE(Con(reloj, [](sim::RelojSimulado& r) { r.Fallas().errorMemoria = true; }));
    const size_t antes = Datos(reloj).comandos.size();
    const int rehabilitaciones = Datos(reloj).rehabilitaciones;
    ASSERT_NO_FATAL_FAILURE(Comunicar());
    EXPECT_EQ(Datos(reloj).rehabilitaciones, rehabilitaciones + 1);
    EXPECT_EQ(Datos(reloj).parametrosPorDefecto, 0);
    EXPECT_EQ(Comandos(reloj, std::string("W9050") + propio, antes), 1);
    EXPECT_EQ(Comandos(reloj, std::string("W9050") + ajeno, antes), 0);
    EXPECT_EQ(Respaldos(carpeta.Ruta()), (V{"par00888.000", "par00888.001"}));
    EXPECT_NE(Leer("par00888.000").find(std::string("9050") + kPrimero), std::string::npos);
    EXPECT_NE(Leer("par00888.001").find(std::string("9050") + kSegundo), std::string::npos);
  }
}

// The clocks editor (Archivos > Registradores), opened when it is not.
VentanaConfig* Editor(ProgramaReal& p) {
  if (auto* v = Abierta<VentanaConfig>()) return v;
  p.aplicacion->menus().MenuRegistradores();
  QCoreApplication::processEvents();
  return Abierta<VentanaConfig>();
}
// In the clocks editor, `texto` typed into the box `caja` of the clock in
// row `fila`.
void Teclear(ProgramaReal& p, int fila, Caja caja, const std::string& texto) {
  VentanaConfig* v = Editor(p);
  ASSERT_NE(v, nullptr);
  v->ComboRel()->setCurrentIndex(fila);
  emit v->ComboRel()->activated(fila);
  Escribir(*v, caja, texto);
}
void Aplicar(ProgramaReal& p) {
  VentanaConfig* v = Editor(p);
  ASSERT_NE(v, nullptr);
  QTest::mouseClick(v->Boton("Aplicar"), Qt::LeftButton);
  QCoreApplication::processEvents();
}
void CerrarEditor(ProgramaReal& p) {
  if (VentanaConfig* v = Editor(p)) v->close();
  QCoreApplication::processEvents();
}

// Two VORN of 00888 showing PRIMERO (A) and SEGUNDO (B), A on 127.0.x.93
// and B on 127.0.x.94 at the locations "PRIMERO" and "SEGUNDO", reached
// directly or each behind an Ethernet module, one session each: each
// leaves a backup of its own, par00888.000 A's and .001 B's.
struct DosRelojesEnRed : SerieCompartidaEnPrograma {
  std::string red;
  std::string marca;  // " /MODULO" behind modules
  std::string Direccion(int k) const { return red + (k == 1 ? "93" : "94") + ":3001"; }
  std::string Dueno(int direccion, const std::string& ubicacion) const {
    return "*00888\tIP^9600^" + Direccion(direccion) + "\t" + ubicacion + marca;
  }
  V Lineas(const std::string& nombre) const { return LeerLineas(Archivo(nombre)).value_or(V{}); }

  void Preparar(const std::string& anfitrion, bool modulo) {
    red = anfitrion;
    marca = modulo ? " /MODULO" : "";
    sim::ConfiguracionReloj a, b;
    a.modelo = b.modelo = sim::Modelo::Vorn;
    a.serie = b.serie = "00888";
    a.textoDisplay = "PRIMERO";
    b.textoDisplay = "SEGUNDO";
    a.detrasDeModulo = b.detrasDeModulo = modulo;
    ASSERT_NO_FATAL_FAILURE(Relojes(a, b, red));
    std::string cfg;
    for (int k : {1, 2})
      cfg += "00888^IP^9600^" + Direccion(k) + "^R" + (k == 1 ? "A" : "B") + ".TXT^^^0^0^" +
             (k == 1 ? "PRIMERO" : "SEGUNDO") + marca + "^1^16387 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
    ASSERT_NO_FATAL_FAILURE(Arrancar(cfg));
    // The sessions open minimized, and make no pauses for the operator to
    // read.
    p->aplicacion->ventana().showMinimized();
    ASSERT_NO_FATAL_FAILURE(Comunicar());
    ASSERT_EQ(Respaldos(carpeta.Ruta()), (V{"par00888.000", "par00888.001"}));
    EXPECT_EQ(Lineas("par00888.000").at(0), Dueno(1, "PRIMERO"));
    EXPECT_EQ(Lineas("par00888.001").at(0), Dueno(2, "SEGUNDO"));
  }

  // The memory of the device on the simulator's line `dispositivo` fails
  // at the next session: the clock gets its own block, `propio`, back, never
  // a byte of the other's, `ajeno`, though the backup holding that one is
  // the newest, nor the standard values.
  void SuBloque(int dispositivo, const char* propio, const char* ajeno) {
    SCOPED_TRACE(propio);
    const auto ahora = std::filesystem::file_time_type::clock::now();
    for (const std::string& r : Respaldos(carpeta.Ruta()))
      if (Leer(r).find(std::string("9050") + ajeno) != std::string::npos)
        std::filesystem::last_write_time(Archivo(r), ahora + std::chrono::minutes(5));
    ASSERT_NO_FATAL_FAILURE(Con(dispositivo, [](sim::RelojSimulado& r) { r.Fallas().errorMemoria = true; }));
    const size_t antes = Datos(dispositivo).comandos.size();
    const int rehabilitaciones = Datos(dispositivo).rehabilitaciones;
    ASSERT_NO_FATAL_FAILURE(Comunicar());
    ASSERT_NO_FATAL_FAILURE(Con(dispositivo, [](sim::RelojSimulado& r) { r.Fallas() = {}; }));
    EXPECT_EQ(Datos(dispositivo).rehabilitaciones, rehabilitaciones + 1);
    EXPECT_EQ(Datos(dispositivo).parametrosPorDefecto, 0);
    EXPECT_EQ(Comandos(dispositivo, std::string("W9050") + propio, antes), 1);
    EXPECT_EQ(Comandos(dispositivo, std::string("W9050") + ajeno, antes), 0);
  }
};

// The two clocks, reached directly or each behind an Ethernet module. The
// devices are given each other's address, and in the clocks editor the
// operator swaps them: SEGUNDO's address set to .93 and Aplicar, then
// PRIMERO's to .94 and Aplicar, or both in one Aplicar. At the next session
// PRIMERO's memory fails, and at the one after SEGUNDO's: each gets its own
// parameter block back, never a byte of the other's, though the other's
// backup is the newer, and no session after keeps the other's block as a
// clock's own.
struct RelojesCambiadosEnEditor : DosRelojesEnRed, ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(RelojesCambiadosEnEditor, each_clock_gets_its_own_block_back_after_their_addresses_are_swapped) {
  const auto [modulo, unoAUno] = GetParam();
  ASSERT_NO_FATAL_FAILURE(
      Preparar("127.0." + std::to_string(151 + (modulo ? 2 : 0) + (unoAUno ? 1 : 0)) + ".", modulo));

  // The devices swap addresses, each with its block.
  std::string bloques[3];
  for (int k : {1, 2})
    ASSERT_NO_FATAL_FAILURE(Con(k, [&](sim::RelojSimulado& r) { bloques[k] = r.LeerMemoria(0x9000, 0x70); }));
  for (int k : {1, 2})
    ASSERT_NO_FATAL_FAILURE(Con(k, [&](sim::RelojSimulado& r) { r.EscribirMemoria(0x9000, bloques[3 - k]); }));
  // Archivos > Registradores: SEGUNDO (row 1) to .93, PRIMERO (row 0) to .94.
  ASSERT_NO_FATAL_FAILURE(Teclear(*p, 1, Caja::Telefono, Direccion(1)));
  if (unoAUno) {
    ASSERT_NO_FATAL_FAILURE(Aplicar(*p));
  }
  ASSERT_NO_FATAL_FAILURE(Teclear(*p, 0, Caja::Telefono, Direccion(2)));
  ASSERT_NO_FATAL_FAILURE(Aplicar(*p));
  CerrarEditor(*p);
  const std::string escrito = Leer("VornW.cfg");
  ASSERT_NE(escrito.find(Direccion(2) + "^RA.TXT"), std::string::npos) << escrito;
  ASSERT_NE(escrito.find(Direccion(1) + "^RB.TXT"), std::string::npos) << escrito;
  EXPECT_EQ(Lineas("par00888.000").at(0), Dueno(2, "PRIMERO"));
  EXPECT_EQ(Lineas("par00888.001").at(0), Dueno(1, "SEGUNDO"));

  // PRIMERO is the device on line 2 of the simulator now, SEGUNDO the one
  // on line 1.
  ASSERT_NO_FATAL_FAILURE(SuBloque(2, kPrimero, kSegundo));
  ASSERT_NO_FATAL_FAILURE(SuBloque(1, kSegundo, kPrimero));
  ASSERT_NO_FATAL_FAILURE(Comunicar());
  for (const std::string& r : Respaldos(carpeta.Ruta())) {
    SCOPED_TRACE(r);
    const std::string texto = Leer(r);
    const bool primero = texto.find(std::string("9050") + kPrimero) != std::string::npos;
    EXPECT_NE(primero, texto.find(std::string("9050") + kSegundo) != std::string::npos);
    EXPECT_EQ(Lineas(r).at(0), primero ? Dueno(2, "PRIMERO") : Dueno(1, "SEGUNDO"));
  }
}

INSTANTIATE_TEST_SUITE_P(ModuloYAplicar, RelojesCambiadosEnEditor,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto& i) {
                           return std::string(std::get<0>(i.param) ? "behind_modules" : "direct") +
                                  (std::get<1>(i.param) ? "_one_clock_at_a_time" : "_in_one_aplicar");
                         });

// The two clocks, reached directly or each behind an Ethernet module (its
// location ends in the module's mark, typed with it). In the clocks editor
// PRIMERO's location
// is set to SEGUNDO's, "SEGUNDO", and Aplicar; then PRIMERO's set back to
// "PRIMERO", or SEGUNDO's set to "PRIMERO", and Aplicar. SEGUNDO's backup
// names, under its own address, the location PRIMERO leaves at the second
// Aplicar: it stays SEGUNDO's, and PRIMERO's follows PRIMERO. At the next
// session PRIMERO's memory fails, and at the one after SEGUNDO's: each
// gets its own block back, though the other's backup is the newer.
struct UbicacionPorLaDelOtro : DosRelojesEnRed, ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(UbicacionPorLaDelOtro, each_clock_gets_its_own_block_back_after_a_location_went_through_its_twin_s) {
  const auto [modulo, intercambio] = GetParam();
  const int red = modulo ? 21 + (intercambio ? 1 : 0) : 233 + (intercambio ? 1 : 0);
  ASSERT_NO_FATAL_FAILURE(Preparar("127.0." + std::to_string(red) + ".", modulo));
  ASSERT_NO_FATAL_FAILURE(Teclear(*p, 0, Caja::Ubicacion, "SEGUNDO" + marca));
  ASSERT_NO_FATAL_FAILURE(Aplicar(*p));
  ASSERT_NO_FATAL_FAILURE(Teclear(*p, intercambio ? 1 : 0, Caja::Ubicacion, "PRIMERO" + marca));
  ASSERT_NO_FATAL_FAILURE(Aplicar(*p));
  CerrarEditor(*p);
  const std::string escrito = Leer("VornW.cfg");
  ASSERT_NE(escrito.find("^RA.TXT^^^0^0^" + std::string(intercambio ? "SEGUNDO" : "PRIMERO") + marca + "^"),
            std::string::npos)
      << escrito;
  ASSERT_NE(escrito.find("^RB.TXT^^^0^0^" + std::string(intercambio ? "PRIMERO" : "SEGUNDO") + marca + "^"),
            std::string::npos)
      << escrito;
  EXPECT_EQ(Lineas("par00888.000").at(0), Dueno(1, intercambio ? "SEGUNDO" : "PRIMERO"));
  EXPECT_EQ(Lineas("par00888.001").at(0), Dueno(2, intercambio ? "PRIMERO" : "SEGUNDO"));

  ASSERT_NO_FATAL_FAILURE(SuBloque(1, kPrimero, kSegundo));
  ASSERT_NO_FATAL_FAILURE(SuBloque(2, kSegundo, kPrimero));
}

INSTANTIATE_TEST_SUITE_P(YVuelta, UbicacionPorLaDelOtro, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param) ? "behind_modules_" : "direct_") +
                                  (std::get<1>(i.param) ? "the_locations_swapped_one_aplicar_at_a_time" : "and_back");
                         });

// The two clocks, reached directly, swap locations in one Aplicar, and the
// program, in a process of its own, is stopped by a rename that kills once
// it is made: that of the note of the moves (the clocks file not written
// yet), that of the clocks file (no backup moved yet), or that of one
// backup (the other not yet moved, or moved already). The next start
// carries the moves out, or drops them with the clocks file left as it
// was: each backup names its own clock's address and location as the
// clocks file has it, and a memory fault of each clock at the next
// sessions writes back its own block.
struct Parada {
  const char* en;  // VORNWIN_PARAR_EN
  const char* nombre;
  bool relojesEscrito;
};
struct ParadaEntreRelojesYRespaldos : DosRelojesEnRed, ::testing::WithParamInterface<int> {
  static constexpr Parada kParadas[] = {
      {"MudPend.dat:1", "before_the_clocks_file", false},
      {"VornW.cfg:1", "right_after_the_clocks_file", true},
      {"par00888.000:1", "after_the_first_backup_s_move", true},
      {"par00888.001:1", "after_the_second_backup_s_move", true},
  };
};

TEST_P(ParadaEntreRelojesYRespaldos, each_clock_keeps_its_own_block_whatever_the_stop_left_undone) {
  const Parada& parada = kParadas[GetParam()];
  ASSERT_NO_FATAL_FAILURE(Preparar("127.0." + std::to_string(186 + GetParam()) + ".", false));
  p.reset();
  std::atomic<pid_t> programa{0};
  ASSERT_TRUE(HijoMatado("ParadaEntreRelojesYRespaldosHijo.aplicar", carpeta.Ruta(), programa,
                         {"LD_PRELOAD=" VORNWIN_PARADA, std::string("VORNWIN_PARAR_EN=") + parada.en}))
      << "the program was not stopped midway";
  const std::string escrito = Leer("VornW.cfg");
  const std::string a = parada.relojesEscrito ? "SEGUNDO" : "PRIMERO", b = parada.relojesEscrito ? "PRIMERO" : "SEGUNDO";
  ASSERT_NE(escrito.find("^RA.TXT^^^0^0^" + a + "^"), std::string::npos) << escrito;
  ASSERT_NE(escrito.find("^RB.TXT^^^0^0^" + b + "^"), std::string::npos) << escrito;
  EXPECT_TRUE(std::filesystem::exists(Archivo("MudPend.dat"))) << "the moves noted, not all made";
  if (GetParam() <= 1) {
    EXPECT_EQ(Lineas("par00888.000").at(0), Dueno(1, "PRIMERO")) << "not moved yet";
    EXPECT_EQ(Lineas("par00888.001").at(0), Dueno(2, "SEGUNDO")) << "not moved yet";
  }

  p = std::make_unique<ProgramaReal>(carpeta.Ruta());
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  p->aplicacion->ventana().showMinimized();
  EXPECT_FALSE(std::filesystem::exists(Archivo("MudPend.dat")));
  EXPECT_EQ(Lineas("par00888.000").at(0), Dueno(1, a));
  EXPECT_EQ(Lineas("par00888.001").at(0), Dueno(2, b));
  ASSERT_NO_FATAL_FAILURE(SuBloque(1, kPrimero, kSegundo));
  ASSERT_NO_FATAL_FAILURE(SuBloque(2, kSegundo, kPrimero));
}

INSTANTIATE_TEST_SUITE_P(Parada, ParadaEntreRelojesYRespaldos, ::testing::Values(0, 1, 2, 3),
                         [](const auto& i) { return std::string(ParadaEntreRelojesYRespaldos::kParadas[i.param].nombre); });

// The child of the test above, in a process of its own: the program on the
// folder it is given, its clocks editor swapping the two clocks' locations
// in one Aplicar. The parent has it killed midway; run alone, it does
// nothing.
TEST(ParadaEntreRelojesYRespaldosHijo, aplicar) {
  const char* carpeta = CarpetaDelHijo();
  if (carpeta == nullptr) GTEST_SKIP() << "the child of each_clock_keeps_its_own_block_whatever_the_stop_left_undone";
  AppQt();
  ProgramaReal p{std::filesystem::path(carpeta)};
  if (p.aplicacion->Iniciar({}).fin != FinArranque::Iniciado) ::_exit(2);
  p.aplicacion->ventana().showMinimized();
  Teclear(p, 0, Caja::Ubicacion, "SEGUNDO");
  Teclear(p, 1, Caja::Ubicacion, "PRIMERO");
  Aplicar(p);
  ::_exit(0);
}

// A KORA's L8.HAB (8 cards, sent only when changed) is cut after its third
// card, by the clock going quiet or refusing the rest. A is then taken out
// of the clocks file; B, alone with the serial, may be the clock that was
// cut (moved) and takes the list whole. A is put back, on port 3: it never
// took the list whole since it was cut, so it takes it now, 8 of 8,
// whichever of the two comes first in the clocks file; B, which has it,
// does not get it again, and neither does at the session after.
struct ListaCortadaDeUnaSerieCompartida : SerieCompartidaEnPrograma,
                                          ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(ListaCortadaDeUnaSerieCompartida, the_clock_put_back_on_another_port_gets_its_whole_list) {
  const auto [rechazo, aPrimero] = GetParam();
  sim::ConfiguracionReloj a, b;
  a.modelo = b.modelo = sim::Modelo::Kora;
  a.serie = b.serie = "00888";
  if (rechazo) {
    a.fallasIniciales.nakDesde = "510003";
    a.fallasIniciales.nak = 1000;
  } else {
    a.fallasIniciales.silencioDesde = "510003";
    a.fallasIniciales.silencio = -1;
  }
  ASSERT_NO_FATAL_FAILURE(Relojes(a, b));
  std::string lista;
  for (int c = 1; c <= 8; ++c) lista += std::to_string(10000 + c) + "\r\n";
  ASSERT_TRUE(ReemplazarArchivo(Archivo("L8.HAB"), lista));
  const auto relojes = [&, aPrimero = aPrimero](const std::string& puertoA) {
    const std::string ra = Registro(1, puertoA, "L8.HAB", "259"), rb = Registro(2, "2", "L8.HAB", "259");
    return aPrimero ? ra + rb : rb + ra;
  };
  ASSERT_NO_FATAL_FAILURE(Arrancar(relojes("1")));
  ASSERT_NO_FATAL_FAILURE(Comunicar());
  ASSERT_EQ(Datos(1).tarjetas["HAB"], (V{"10001", "10002", "10003"}));
  ASSERT_EQ(Datos(2).tarjetas["HAB"].size(), 8u);
  ASSERT_EQ(Leer("EnvPend.dat"), "00888 TARJETAS 1^9600^\r\n");

  // A takes cards again; the list is now older than either clock's last
  // erase.
  ASSERT_NO_FATAL_FAILURE(Con(1, [](sim::RelojSimulado& r) { r.Fallas() = {}; }));
  const time_t antiguo = std::time(nullptr) - 3 * 86400;
  utimbuf u{antiguo, antiguo};
  ASSERT_EQ(::utime(Archivo("L8.HAB").c_str(), &u), 0);
  ASSERT_NO_FATAL_FAILURE(Arrancar(Registro(2, "2", "L8.HAB", "259")));
  ASSERT_NO_FATAL_FAILURE(Comunicar());
  ASSERT_EQ(Datos(1).tarjetas["HAB"].size(), 3u);

  ASSERT_NO_FATAL_FAILURE(Arrancar(relojes("3")));
  const std::string yaTransferido = " No realizado: L8.HAB sin cambios desde el \xFAltimo borrado (ya transferido)";
  for (int sesion = 1; sesion <= 2; ++sesion) {
    SCOPED_TRACE(sesion);
    const size_t antes[] = {0, Datos(1).comandos.size(), Datos(2).comandos.size()};
    ASSERT_NO_FATAL_FAILURE(Comunicar());
    EXPECT_EQ(Datos(1).tarjetas["HAB"].size(), 8u);
    EXPECT_EQ(Comandos(1, "6", antes[1]), sesion == 1 ? 1 : 0);
    EXPECT_EQ(Comandos(2, "6", antes[2]), 0);
    const V bloque = Bloque(1);
    const bool enviado =
        std::find(bloque.begin(), bloque.end(), " Enviado: lista de tarjetas L8.HAB: 8 tarjetas") != bloque.end();
    EXPECT_EQ(enviado, sesion == 1) << ::testing::PrintToString(bloque);
    EXPECT_EQ(std::find(bloque.begin(), bloque.end(), yaTransferido) != bloque.end(), sesion == 2)
        << ::testing::PrintToString(bloque);
  }
}

// The kind of cut tells in the first session, the order in the last: one
// case of each is enough for both.
INSTANTIATE_TEST_SUITE_P(CorteYOrden, ListaCortadaDeUnaSerieCompartida,
                         ::testing::Values(std::tuple{false, true}, std::tuple{true, false}), [](const auto& i) {
                           return std::string(std::get<0>(i.param) ? "refused" : "quiet") +
                                  (std::get<1>(i.param) ? "_cut_clock_first" : "_cut_clock_second");
                         });

// Clock A of 00888 on a network address, read plainly at each scheduled
// capture: every erase acknowledged, A saying after it that it holds none,
// its next read holding none of what was saved. Clock B of the same serial
// is configured on serial port 2, where no clock answers (its device is
// gone). After ten captures the serial's file holds eight records A's
// captures left loose, waiting for B to show they are not its own (as
// those captures leave them); at each capture after, A's record of the one
// before is made loose and the oldest goes past the bound. None of them can
// come back: no report and no line of the failures log says a record was
// dropped, the trace alone does, and each of A's punches is written once.
TEST(SerieCompartidaProgramada, an_acknowledging_clock_beside_one_never_reached_has_no_drop_said_at_any_capture) {
  CarpetaTemporal carpeta;
  sim::SimuladorRelojes simulador;
  sim::ConfiguracionLinea red = sim::LineaTcp("127.0.144.1");
  sim::ConfiguracionReloj a;
  a.modelo = sim::Modelo::Kora;
  a.serie = "00888";
  red.relojes = {a};
  ASSERT_TRUE(simulador.AgregarLinea(red).ok);
  ASSERT_TRUE(simulador.Iniciar());
  const std::string formato = "^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
  ASSERT_TRUE(ReemplazarArchivo(carpeta.Ruta() / "VornWin.ini",
                                "[Idioma]\r\nSP\r\n\r\n[Autom\xE1tico]\r\nIntentos= 1\r\nPuerto2=" +
                                    (carpeta.Ruta() / "sin-dispositivo").string() + "\r\n\r\n"));
  ASSERT_TRUE(ReemplazarArchivo(carpeta.Ruta() / "VornW.cfg",
                                "00888^IP^9600^127.0.144.1:3001^RA.TXT^^^0^0^Reloj A" + formato +
                                    "00888^2^9600^^RB.TXT^^^0^0^Reloj B" + formato));
  auto p = std::make_unique<ProgramaReal>(carpeta.Ruta());
  ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  // What ten captures leave: eight records loose, each of a punch A
  // acknowledged the erase of and showed it no longer holds.
  const std::string lineaDeA = LeerReloj(p->aplicacion->programa().relojes.ConfiguracionArchivo[1]).linea;
  ContenidoSinBorrar sueltos;
  for (int i = 1; i <= 8; ++i) sueltos.registros.push_back(SueltoAcusadoDe("00888", lineaDeA, i));
  ASSERT_TRUE(CrearCarpetaSinBorrar(carpeta.Ruta() / "SinBorrar"));
  ASSERT_TRUE(EscribirLineas(carpeta.Ruta() / ArchivoSinBorrar("00888"), LineasSinBorrar(sueltos)));
  for (int captura = 1; captura <= 3; ++captura) {
    SCOPED_TRACE(captura);
    ASSERT_TRUE(simulador.AgregarFichada(
        "00888", sim::Fichada{static_cast<uint64_t>(1000 + captura), 2024, 6, 14, 8, captura, "20"}));
    p->aplicacion->planificador().ComunicarProgramada(1);
    QPointer<VentanaComunica> sesion = Abierta<VentanaComunica>();
    ASSERT_FALSE(sesion.isNull());
    ASSERT_TRUE(p->Esperar([&] { return sesion.isNull() || sesion->Terminada(); }, 120000));
    ASSERT_TRUE(simulador.Datos("00888")->fichadas.empty());
    const std::string reporte = p->Leer("Reportes.lst");
    EXPECT_EQ(reporte.find("se descart"), std::string::npos) << reporte;
  }
  EXPECT_EQ(p->Leer("Reportes.his").find("se descart"), std::string::npos);
  EXPECT_EQ(p->Leer("FaultLog.log").find("se descart"), std::string::npos) << p->Leer("FaultLog.log");
  const std::string traza = p->Leer("Trace.Txt");
  EXPECT_NE(traza.find("se quita el registro"), std::string::npos) << traza;
  const V lineas = LeerLineas(carpeta.Ruta() / "RA.TXT").value_or(V{});
  EXPECT_EQ(lineas.size(), 3u);
  for (int captura = 1; captura <= 3; ++captura)
    EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(),
                            [&](const std::string& l) { return l.rfind("0" + std::to_string(1000 + captura) + " ", 0) == 0; }),
              1)
        << captura;
  p.reset();
  simulador.Detener();
}

}  // namespace
}  // namespace vw::prueba
