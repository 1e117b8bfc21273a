// Every clock behind an Ethernet module answers at the modules' common
// address, but its files are its own, named by the serial its module
// holds: its parameter backups (and so the block a rehabilitation writes
// back), its dumps, its entry in the list of clocks to restore, its
// separation file and its lost punches. What an earlier version kept under
// the common address is used only where it can be this clock's alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "session/memory_fault.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using prueba::PorTarjeta;
using prueba::TieneAviso;
using V = std::vector<std::string>;

// The display texts of the two clocks' parameter blocks, as the backups
// and the memory writes carry them: 20 characters from byte 0x50, of which
// a backup line "9050" holds the first 16.
constexpr const char* kPrimero = "5052494D45524F";  // PRIMERO
constexpr const char* kSegundo = "534547554E444F";  // SEGUNDO
const std::string kEscrituraPrimero = std::string("W9050") + kPrimero + "202020202020202020";

RelojDePrueba VornDetrasDeModulo(const std::string& serie, const std::string& display, uint64_t primera) {
  RelojDePrueba r = Reloj(sim::Modelo::Vorn, serie,
                          {Fichada(primera, 2024, 6, 14, 7, 0), Fichada(primera + 1, 2024, 6, 14, 7, 1)});
  r.c.detrasDeModulo = true;
  r.c.textoDisplay = display;
  return r;
}

// VORN 00331 (display PRIMERO, cards 1000 on) and 00332 (SEGUNDO, cards
// 2000 on), each behind a module of its own on a network line of its own
// (a line holds one), records 1 and 2.
struct DosModulosVorn {
  SesionPrueba p{Via::Tcp};
  DosModulosVorn() {
    p.RelojesEnDosLineas(VornDetrasDeModulo("00331", "PRIMERO", 1000), VornDetrasDeModulo("00332", "SEGUNDO", 2000));
  }

  ResultadoEquipo Comunicar(int indice) {
    const ResultadoEquipo r = p.Comunicar(indice);
    EXPECT_TRUE(r.ok) << TextoNota(r.motivo, 0);
    return r;
  }
  // The commands the clock got since it had got `desde`.
  V ComandosDesde(const std::string& serie, size_t desde) {
    const sim::DatosReloj d = p.Datos(serie);
    const size_t nuevos = d.comandosTotales - desde;
    V r;
    for (size_t i = d.comandos.size() > nuevos ? d.comandos.size() - nuevos : 0; i < d.comandos.size(); ++i)
      r.push_back(d.comandos[i].texto);
    return r;
  }
  size_t Comandos(const std::string& serie) { return p.Datos(serie).comandosTotales; }
  // The parameter backups in the program folder, by name.
  V Respaldos() const {
    V r;
    for (const auto& e : std::filesystem::directory_iterator(p.ep.temporal.Ruta()))
      if (e.path().filename().string().rfind("par", 0) == 0) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }
  void FallaDeMemoria(const std::string& serie) {
    ASSERT_TRUE(p.sim.CambiarFallas(serie, [](sim::FallasReloj& f) { f.errorMemoria = true; }));
  }
};

bool Contiene(const V& v, const std::string& t) { return std::find(v.begin(), v.end(), t) != v.end(); }
bool AlgunoLleva(const V& v, const std::string& t) {
  return std::any_of(v.begin(), v.end(), [&](const std::string& c) { return c.find(t) != std::string::npos; });
}

TEST(ArchivosDeModulos, a_clock_behind_a_module_is_restored_from_its_own_backup_alone) {
  DosModulosVorn m;
  // Sessions that find each block as it was add no backup.
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (int i : {1, 2}) m.Comunicar(i);
  EXPECT_EQ(m.Respaldos(), (V{"par00331.000", "par00332.000"}));
  EXPECT_NE(m.p.ep.Leer("par00331.000").find(std::string("9050") + kPrimero), std::string::npos);
  EXPECT_NE(m.p.ep.Leer("par00332.000").find(std::string("9050") + kSegundo), std::string::npos);

  // The other clock's backup is the newest of all when 00331 reports a
  // memory fault.
  const auto ruta = m.p.ep.entorno.Archivo("par00332.000");
  std::filesystem::last_write_time(ruta, std::filesystem::last_write_time(ruta) + std::chrono::minutes(5));
  m.FallaDeMemoria("00331");
  const size_t antes = m.Comandos("00331");
  m.Comunicar(1);
  const V enviados = m.ComandosDesde("00331", antes);
  EXPECT_EQ(m.p.Datos("00331").rehabilitaciones, 1);
  EXPECT_EQ(m.p.Datos("00331").parametrosPorDefecto, 0);
  EXPECT_TRUE(Contiene(enviados, kEscrituraPrimero));
  EXPECT_FALSE(AlgunoLleva(enviados, kSegundo));
  EXPECT_EQ(m.p.sim.Memoria("00331", 0x9050, 7), std::optional<std::string>("PRIMERO"));
  // Its dump and its place on the list of clocks to restore are its own.
  EXPECT_TRUE(m.p.ep.Existe("00331001.DMP"));
  ASSERT_EQ(m.p.fallasAgregadas.size(), 1u);
  EXPECT_NE(m.p.fallasAgregadas[0].find("00331001.DMP"), std::string::npos);
  EXPECT_EQ(m.p.ep.Leer("VornWErr.dat"), "00331\r\n");
  EXPECT_EQ(m.Respaldos(), (V{"par00331.000", "par00332.000"}));

  // Another clock's sound session leaves 00331 on the list; its own takes
  // it off.
  m.Comunicar(2);
  EXPECT_EQ(m.p.ep.Leer("VornWErr.dat"), "00331\r\n");
  m.Comunicar(1);
  EXPECT_FALSE(m.p.ep.Existe("VornWErr.dat"));
  EXPECT_EQ(m.Respaldos(), (V{"par00331.000", "par00332.000"}));
}

// A backup an earlier version kept under the modules' address, and its
// entry of the list of clocks to restore: the only clock behind a module
// takes them as its own. With several, the backup is never written back
// (the clock gets its standard values, and the report and the failures
// log name the file), and the entry stays, said.
TEST(ArchivosDeModulos, what_an_earlier_version_kept_under_the_modules_address_is_used_only_when_it_can_only_be_the_clocks) {
  for (const bool varios : {false, true}) {
    SCOPED_TRACE(varios ? "several clocks behind modules" : "one clock behind a module");
    DosModulosVorn m;
    if (!varios) m.p.Registro(2)[campo::Ubicacion] = "Planta";
    m.Comunicar(1);
    // As the earlier version left them.
    std::filesystem::rename(m.p.ep.entorno.Archivo("par00331.000"), m.p.ep.entorno.Archivo("par99999.000"));
    m.p.ep.Escribir("VornWErr.dat", "99999\r\n");

    m.FallaDeMemoria("00331");
    const size_t antes = m.Comandos("00331");
    ResultadoEquipo r = m.Comunicar(1);
    const V enviados = m.ComandosDesde("00331", antes);
    EXPECT_EQ(Contiene(enviados, kEscrituraPrimero), !varios);
    EXPECT_EQ(m.p.Datos("00331").parametrosPorDefecto, varios ? 1 : 0);
    EXPECT_EQ(TieneAviso(r, Nota::RespaldoComunNoRepuesto), varios);
    if (varios) {
      const V fallas = FallasDelReporte(m.p, r, "00331");
      EXPECT_TRUE(AlgunoLleva(fallas, "no se repuso par99999.000")) << ::testing::PrintToString(fallas);
    }

    r = m.Comunicar(1);
    EXPECT_EQ(TieneAviso(r, Nota::FallaComunSinQuitar), varios);
    if (varios)
      EXPECT_EQ(m.p.ep.Leer("VornWErr.dat"), "99999\r\n");
    else
      EXPECT_FALSE(m.p.ep.Existe("VornWErr.dat"));
    // Its own series of backups has begun, and goes on as any other; the
    // earlier version's file is left as it was.
    m.Comunicar(1);
    EXPECT_EQ(m.Respaldos(), (V{"par00331.000", "par99999.000"}));
  }
}

// "SEP" and the clock's own serial in its punch file's name; behind a
// module, "SEP99999" as earlier versions named such a clock's. The
// separator splits it with the separation file of that serial.
TEST(ArchivosDeModulos, a_punch_file_named_for_separation_is_split_by_the_serial_it_names) {
  const struct {
    const char* archivo;
    bool modulo;
    const char* serie;  // "" not split
  } casos[] = {
      {"SEP00331.TXT", true, "00331"},
      {"sep99999.txt", true, "99999"},
      {"SEP00332.TXT", true, ""},    // another clock's
      {"SEP99999.TXT", false, ""},   // a clock reached directly never had that name
      {"SEP00331.TXT", false, "00331"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.archivo) + (caso.modulo ? " behind a module" : ""));
    SesionPrueba p;
    RelojDePrueba c = Reloj(sim::Modelo::Vorn, "00331", {Fichada(7, 2024, 6, 14, 12, 30)});
    c.c.detrasDeModulo = caso.modulo;
    p.Relojes({c});
    p.Registro(1)[campo::ArchivoRegistraciones] = caso.archivo;
    V separados;
    p.servicios.Separar = [&](const std::string& archivo, const std::string& serie, const std::string&) {
      separados.push_back(archivo + " " + serie);
      return ResultadoSeparacionSesion{true, ""};
    };
    const ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.ok) << TextoNota(r.motivo, 0);
    EXPECT_EQ(separados, *caso.serie ? V{std::string(caso.archivo) + " " + caso.serie} : V{});
    EXPECT_EQ(p.Lineas(caso.archivo).size(), 1u);
  }
}

// The lost punches of a clock behind a module (its punch file could not be
// written) carry its own serial: its next capture takes them back, another
// clock's leaves them.
TEST(ArchivosDeModulos, the_lost_punches_of_a_clock_behind_a_module_go_back_to_its_next_capture) {
  DosModulosVorn m;
  std::filesystem::create_directory(m.p.ep.entorno.Archivo("VORN.TXT"));
  ResultadoEquipo r = m.Comunicar(1);
  EXPECT_TRUE(r.enPerdidas);
  EXPECT_EQ(m.p.Lineas("Perdidas.txt").size(), 2u);
  std::filesystem::remove(m.p.ep.entorno.Archivo("VORN.TXT"));

  m.Comunicar(2);
  EXPECT_EQ(PorTarjeta(m.p.Lineas("VORN.TXT")), (std::map<uint64_t, int>{{2000, 1}, {2001, 1}}));
  EXPECT_EQ(m.p.Lineas("Perdidas.txt").size(), 2u);

  ASSERT_TRUE(m.p.sim.AgregarFichada("00331", Fichada(1002, 2024, 6, 14, 8, 0)));
  m.Comunicar(1);
  EXPECT_EQ(PorTarjeta(m.p.Lineas("VORN.TXT")),
            (std::map<uint64_t, int>{{1000, 1}, {1001, 1}, {1002, 1}, {2000, 1}, {2001, 1}}));
  EXPECT_FALSE(m.p.ep.Existe("Perdidas.txt"));
}

// The employee list and the ticket format a session sends a clock are
// named by its own serial. An earlier version's 99999EMX.TXT and
// 99999FTK.TXT go to the single clock behind a module; with several, they
// may be another's: none of them gets them, and each says so.
TEST(ArchivosDeModulos, the_employee_list_and_ticket_of_a_clock_behind_a_module_are_its_own) {
  const auto enviados = [](DosModulosVorn& m, const std::string& serie, const std::string& prefijo) {
    int n = 0;
    for (const auto& c : m.p.Datos(serie).comandos) n += c.texto.rfind(prefijo, 0) == 0;
    return n;
  };
  for (const bool varios : {false, true}) {
    SCOPED_TRACE(varios ? "several clocks behind modules" : "one clock behind a module");
    DosModulosVorn m;
    if (!varios) m.p.Registro(2)[campo::Ubicacion] = "Planta";
    m.p.interruptores.HacerTodo = false;
    m.p.interruptores.SoloHacer = paso::Empleados;
    m.p.ep.Escribir("00332EMX.TXT", "2222222222BBB\r\n");
    m.p.ep.Escribir("99999EMX.TXT", "1111111111AAA\r\n");
    m.p.ep.Escribir("99999FTK.TXT", "LINEA UNO\r\n");

    const ResultadoEquipo r1 = m.Comunicar(1);
    EXPECT_EQ(enviados(m, "00331", "X51111111111"), varios ? 0 : 1);
    EXPECT_EQ(enviados(m, "00331", "X60LINEA UNO"), varios ? 0 : 1);
    EXPECT_EQ(m.p.ep.Existe("99999EMX.TXT"), varios);
    EXPECT_EQ(TieneAviso(r1, Nota::ArchivoComunNoEnviado), varios);
    if (varios) {
      const V fallas = FallasDelReporte(m.p, r1, "00331");
      EXPECT_TRUE(AlgunoLleva(fallas, "no se envi\xF3 99999EMX.TXT")) << ::testing::PrintToString(fallas);
      EXPECT_TRUE(AlgunoLleva(fallas, "el de este reloj es 00331FTK.TXT")) << ::testing::PrintToString(fallas);
    }
    if (!varios) continue;
    // The other clock takes its own list, and never the common one.
    const ResultadoEquipo r2 = m.Comunicar(2);
    EXPECT_EQ(enviados(m, "00332", "X52222222222"), 1);
    EXPECT_EQ(enviados(m, "00332", "X51111111111"), 0);
    EXPECT_TRUE(m.p.ep.Existe("00332EMX.OLD"));
    EXPECT_TRUE(TieneAviso(r2, Nota::ArchivoComunNoEnviado));
  }
}

// What a clock behind a module was last sent of its employee list is kept
// under its own serial. A base an earlier round kept under the modules'
// address is the single clock behind a module's: an employee the site
// leaves out of that clock's own list is taken off it, and the base is the
// clock's own from then on. With several clocks behind modules whose that
// base is cannot be told: nothing is taken off on its word, and it is said.
TEST(ArchivosDeModulos, an_employee_left_out_of_the_clock_s_own_list_is_taken_off_it) {
  const auto quitadosYAgregados = [](const ResultadoEquipo& r) {
    for (const NotaSesion& n : r.envios)
      if (n.clave == Nota::EmpleadosEnviados) return n.dato + "/" + n.dato2;
    return std::string();
  };
  for (const bool varios : {false, true}) {
    SCOPED_TRACE(varios ? "several clocks behind modules" : "one clock behind a module");
    DosModulosVorn m;
    if (!varios) m.p.Registro(2)[campo::Ubicacion] = "Planta";
    m.p.interruptores.HacerTodo = false;
    m.p.interruptores.SoloHacer = paso::Empleados;
    if (!varios) {
      // The common list, sent now, leaves the clock's own base.
      m.p.ep.Escribir("99999EMX.TXT", "1111111111AAA\r\n2222222222BBB\r\n");
      EXPECT_EQ(quitadosYAgregados(m.Comunicar(1)), "0/2");
      EXPECT_EQ(m.p.Lineas("00331EMX.OLD"), (V{"1111111111AAA", "2222222222BBB"}));
      EXPECT_FALSE(m.p.ep.Existe("99999EMX.OLD"));
      m.p.ep.Escribir("00331EMX.TXT", "1111111111AAA\r\n");
      EXPECT_EQ(quitadosYAgregados(m.Comunicar(1)), "1/0");
      EXPECT_EQ(m.p.ContarComandos("00331", "X42222222222"), 1);
      std::filesystem::remove(m.p.ep.entorno.Archivo("00331EMX.OLD"));
    }
    // The base an earlier round left under the modules' address.
    m.p.ep.Escribir("99999EMX.OLD", "1111111111AAA\r\n3333333333CCC\r\n");
    m.p.ep.Escribir("00331EMX.TXT", "1111111111AAA\r\n");
    const ResultadoEquipo r = m.Comunicar(1);
    EXPECT_EQ(m.p.ContarComandos("00331", "X43333333333"), varios ? 0 : 1);
    EXPECT_EQ(quitadosYAgregados(r), varios ? "0/1" : "1/0");
    EXPECT_EQ(m.p.Lineas("00331EMX.OLD"), V{"1111111111AAA"});
    EXPECT_EQ(m.p.ep.Existe("99999EMX.OLD"), varios);
    EXPECT_EQ(TieneAviso(r, Nota::EmpleadosBaseComun), varios);
    if (varios) {
      EXPECT_TRUE(AlgunoLleva(FallasDelReporte(m.p, r, "00331"), "no se quitan del reloj: una versi\xF3n anterior "
                                                                 "guard\xF3 en 99999EMX.OLD"));
    }
  }
}

}  // namespace
}  // namespace vw
