// The note that a record of punches saved and not yet erased was dropped,
// through the program as an operator runs it: "Comunicar" and "Comenzar",
// against KORA clocks of serial 00888 on serial ports (pseudo-terminals of
// the clock simulator). The clocks file and the ports are edited by hand
// between sessions, with the program closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "program/tests/killed_program.h"
#include "program/tests/real_program_fixture.h"
#include "punches/unerased_record.h"
#include "punches/unerased_record_file.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {
namespace {

using V = std::vector<std::string>;

// Clock A (k = 1) or B (k = 2) in the clocks file, on serial port `puerto`.
std::string Registro(int k, int puerto) {
  const std::string nombre = k == 1 ? "A" : "B";
  return "00888^" + std::to_string(puerto) + "^9600^^R" + nombre + ".TXT^^^0^0^Reloj " + nombre +
         "^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
}

sim::Fichada Tarjeta(uint64_t tarjeta, int minuto) { return sim::Fichada{tarjeta, 2024, 6, 14, 8, minuto, "20"}; }

struct NotasDeDescarte : ::testing::Test {
  sim::SimuladorRelojes simulador;
  int linea[3] = {-1, -1, -1};  // the simulator's, of clocks A and B
  CarpetaTemporal carpeta;
  std::unique_ptr<ProgramaReal> p;

  void SetUp() override {
    for (int k = 1; k <= 2; ++k) {
      sim::ConfiguracionReloj r;
      r.modelo = sim::Modelo::Kora;
      r.serie = "00888";
      sim::ConfiguracionLinea l;
      l.transporte = sim::Transporte::Pty;
      l.relojes = {r};
      const sim::LineaAbierta abierta = simulador.AgregarLinea(l);
      ASSERT_TRUE(abierta.ok) << abierta.error;
      linea[k] = abierta.indice;
    }
    ASSERT_TRUE(simulador.Iniciar());
  }
  void TearDown() override {
    p.reset();
    simulador.Detener();
  }

  std::string Leer(const std::string& nombre) const { return LeerArchivo(carpeta.Ruta() / nombre).value_or(""); }

  // The clocks file `relojes`, written by hand with the program closed,
  // its serial port n leading to clock `puertos[n]` (0: none).
  void Configurar(const std::string& relojes, const std::map<int, int>& puertos) {
    p.reset();
    std::string ini = "[Idioma]\r\nSP\r\n\r\n[Autom\xE1tico]\r\nIntentos= 1\r\n";
    for (const auto& [puerto, reloj] : puertos)
      ini += "Puerto" + std::to_string(puerto) + "=" +
             (reloj == 0 ? (carpeta.Ruta() / "sin-dispositivo").string() : simulador.RutaPty(linea[reloj])) + "\r\n";
    ASSERT_TRUE(ReemplazarArchivo(carpeta.Ruta() / "VornWin.ini", ini + "\r\n"));
    ASSERT_TRUE(ReemplazarArchivo(carpeta.Ruta() / "VornW.cfg", relojes));
  }
  // The program started anew on the folder so configured.
  void Arrancar(const std::string& relojes, const std::map<int, int>& puertos) {
    ASSERT_NO_FATAL_FAILURE(Configurar(relojes, puertos));
    p = std::make_unique<ProgramaReal>(carpeta.Ruta());
    ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  }

  void Con(int k, const std::function<void(sim::RelojSimulado&)>& accion) {
    ASSERT_TRUE(simulador.ConRelojEnLinea(linea[k], "00888", accion));
  }
  size_t EnReloj(int k) {
    size_t n = 0;
    Con(k, [&](sim::RelojSimulado& r) { n = r.Datos().fichadas.size(); });
    return n;
  }

  // A on port 1 and B on port 2: A's session loses the acknowledgement of
  // A's last punch (card 1003), which A keeps, as it says after the erase.
  void AGuardaSuUltima() {
    ASSERT_NO_FATAL_FAILURE(Arrancar(Registro(1, 1) + Registro(2, 2), {{1, 1}, {2, 2}}));
    ASSERT_NO_FATAL_FAILURE(Con(1, [](sim::RelojSimulado& r) {
      r.AgregarFichadas({Tarjeta(1001, 1), Tarjeta(1002, 2), Tarjeta(1003, 3)});
      r.Fallas().borraAcusadas = true;
      r.Fallas().perderDesde = "0";
      r.Fallas().perderNumeros = {7};  // the PC's acknowledgement of the third record
    }));
    Comunicar();
    ASSERT_EQ(EnReloj(1), 1u) << "card 1003";
  }
  // Up to the session that says A's record dropped (below).
  void HastaQueSeDiceElDescarteDeA();

  // A session, and what its report says.
  std::string Comunicar() {
    EXPECT_TRUE(p->Comunicar());
    return Leer("Reportes.lst");
  }

  // How often each card is in a punch file.
  std::map<std::string, int> Tarjetas(const std::string& archivo) const {
    std::map<std::string, int> n;
    for (const std::string& l : LeerLineas(carpeta.Ruta() / archivo).value_or(V{})) ++n[l.substr(0, l.find(' '))];
    return n;
  }
};

size_t Veces(const std::string& texto, const std::string& buscado) {
  size_t n = 0;
  for (size_t en = texto.find(buscado); en != std::string::npos; en = texto.find(buscado, en + 1)) ++n;
  return n;
}

// The words of the return of A's punch written again.
const std::string kVuelta =
    " Aviso: 1 de las primeras fichadas del reloj es igual a una fichada guardada en una sesi\xF3n anterior cuyo "
    "registro se descart\xF3 (como se dijo entonces): se escribi\xF3 otra vez y puede quedar escrita dos veces";

// Clock A on port 1 loses the acknowledgement of its last punch (card
// 1003) and keeps it, as it says after the erase. A goes for repair; clock
// B of the same serial is moved onto port 1, in the clocks file (A's
// record taken out, B's given port 1) and by its cable. B's read there
// shows none of A's punches: A's record is kept for A. Eight records of no
// known clock that may come back, newer than A's, stand beside it (as
// sessions whose erase answers were lost leave them). At B's next session
// the bound drops the oldest, A's: the report says so naming A, the port it
// was on and its one punch, and the failures log files it under A's name,
// not B's, whose session says it.
void NotasDeDescarte::HastaQueSeDiceElDescarteDeA() {
  ASSERT_NO_FATAL_FAILURE(AGuardaSuUltima());
  ASSERT_NO_FATAL_FAILURE(Con(1, [](sim::RelojSimulado& r) { r.Fallas() = sim::FallasReloj{}; }));

  ASSERT_NO_FATAL_FAILURE(Arrancar(Registro(2, 1), {{1, 2}}));
  ASSERT_NO_FATAL_FAILURE(Con(2, [](sim::RelojSimulado& r) { r.AgregarFichadas({Tarjeta(2001, 1)}); }));
  const std::string dicho =
      "se descart\xF3 el registro de fichadas guardadas y no borradas del reloj 00888 (Reloj A), que estaba en la "
      "l\xEDnea 1, porque su n\xFAmero de serie ten\xED" "a m\xE1s de 8 registros de relojes que no est\xE1n en su "
      "l\xEDnea: 1 de esas fichadas puede estar todav\xED" "a en ese reloj, y si la tiene se escribir\xE1 otra vez";
  EXPECT_EQ(Veces(Comunicar(), "se descart"), 0u);

  const std::filesystem::path ruta = carpeta.Ruta() / ArchivoSinBorrar("00888");
  ContenidoSinBorrar c = InterpretarSinBorrar(LeerLineas(ruta).value_or(V{}));
  ASSERT_EQ(std::count_if(c.registros.begin(), c.registros.end(), [](const FichadasSinBorrar& r) { return r.suelto; }),
            1)
      << "A's";
  for (int i = 1; i <= 8; ++i) {
    FichadasSinBorrar r;
    r.serie = "00888";
    r.resumen = ResumenBytes("");
    r.quedadas = {{ResumenBytes("B" + std::to_string(i)).substr(0, 16), true}};
    r.suelto = true;
    r.sueltoDe = "9^9600^";
    r.sueltoDesde = "2099010" + std::to_string(i) + "000000";
    r.borradoPropio = true;
    c.registros.push_back(r);
  }
  ASSERT_TRUE(EscribirLineas(ruta, LineasSinBorrar(c)));
  ASSERT_NO_FATAL_FAILURE(Con(2, [](sim::RelojSimulado& r) { r.AgregarFichadas({Tarjeta(2002, 2)}); }));
  const std::string reporte = Comunicar();
  EXPECT_EQ(Veces(reporte, " Aviso: " + dicho), 1u) << reporte;
  EXPECT_EQ(Veces(Leer("FaultLog.log"), ": 00888: Reloj A - " + dicho), 1u) << Leer("FaultLog.log");
}

// A back on port 1 with that punch writes it again, and its report says
// so.
TEST_F(NotasDeDescarte, the_drop_names_the_clock_the_record_came_from_and_its_return_says_the_punch_written_again) {
  ASSERT_NO_FATAL_FAILURE(HastaQueSeDiceElDescarteDeA());
  ASSERT_NO_FATAL_FAILURE(Arrancar(Registro(1, 1) + Registro(2, 2), {{1, 1}, {2, 2}}));
  const std::string vuelta = Comunicar();
  EXPECT_EQ(Veces(vuelta, kVuelta), 1u) << vuelta;
  EXPECT_EQ(EnReloj(1), 0u);
  EXPECT_EQ(Tarjetas("RA.TXT")["01003"], 2) << "as said";
  for (const auto& [tarjeta, n] : Tarjetas("RB.TXT")) EXPECT_EQ(n, 1) << tarjeta;
}

// A back on port 1 writes that punch again, and the program, in a process
// of its own, is killed as A's erase goes: A erases, and that session
// never reaches its report or the failures log. The next session says
// once, in A's report and under A's name in the failures log, that the
// punch was written again; the session after says nothing of it.
TEST_F(NotasDeDescarte, a_return_whose_session_was_killed_after_the_erase_is_said_once_by_the_next) {
  ASSERT_NO_FATAL_FAILURE(HastaQueSeDiceElDescarteDeA());
  ASSERT_NO_FATAL_FAILURE(Configurar(Registro(1, 1) + Registro(2, 2), {{1, 1}, {2, 2}}));
  std::atomic<pid_t> programa{0};
  simulador.FijarBitacora([&](const std::string& t) {
    if (t.rfind("00888 <- 2 :", 0) == 0 && programa > 0) ::kill(programa, SIGKILL);
  });
  ASSERT_TRUE(HijoMatado("NotasDeDescarteHijo.comunicar", carpeta.Ruta(), programa))
      << "the program was not stopped midway";
  simulador.FijarBitacora({});
  EXPECT_EQ(EnReloj(1), 0u) << "A's erase was done";
  EXPECT_EQ(Tarjetas("RA.TXT")["01003"], 2) << "as said";
  EXPECT_EQ(Veces(Leer("FaultLog.log"), "se escribi\xF3 otra vez"), 0u);

  ASSERT_NO_FATAL_FAILURE(Arrancar(Registro(1, 1) + Registro(2, 2), {{1, 1}, {2, 2}}));
  const std::string reporte = Comunicar();
  EXPECT_EQ(Veces(reporte, kVuelta), 1u) << reporte;
  EXPECT_EQ(Veces(Leer("FaultLog.log"), ": 00888: Reloj A - " + kVuelta.substr(std::string(" Aviso: ").size())), 1u)
      << Leer("FaultLog.log");
  EXPECT_EQ(Veces(Comunicar(), "se escribi\xF3 otra vez"), 0u);
  EXPECT_EQ(Veces(Leer("FaultLog.log"), "se escribi\xF3 otra vez"), 1u);
  EXPECT_EQ(Tarjetas("RA.TXT")["01003"], 2);
}

// The child of the test above, in a process of its own: a session of the
// program on the folder it is given. The parent kills it midway; run
// alone, it does nothing.
TEST(NotasDeDescarteHijo, comunicar) {
  const char* carpeta = CarpetaDelHijo();
  if (carpeta == nullptr)
    GTEST_SKIP() << "the child of a_return_whose_session_was_killed_after_the_erase_is_said_once_by_the_next";
  AppQt();
  ProgramaReal p{std::filesystem::path(carpeta)};
  if (p.aplicacion->Iniciar({}).fin != FinArranque::Iniciado) ::_exit(2);
  p.Comunicar();
  ::_exit(0);
}

// A loses the acknowledgement of its last punch (card 1003) and keeps it,
// as it says after the erase; B of the same serial is live on port 2. With
// the program closed, A's port is edited by hand in VornW.cfg to port 3,
// where its cable now is. A's record names A ("Reloj A", which B is not):
// A's next session finds that punch saved. It is written once, and no
// report says a record cannot tell whose it is.
TEST_F(NotasDeDescarte, a_kept_punch_follows_its_clock_whose_port_was_edited_by_hand_beside_a_live_twin) {
  ASSERT_NO_FATAL_FAILURE(AGuardaSuUltima());
  ASSERT_NO_FATAL_FAILURE(Con(1, [](sim::RelojSimulado& r) {
    r.Fallas() = sim::FallasReloj{};
    r.AgregarFichadas({Tarjeta(1004, 4)});
  }));
  ASSERT_NO_FATAL_FAILURE(Con(2, [](sim::RelojSimulado& r) { r.AgregarFichadas({Tarjeta(2001, 1)}); }));

  ASSERT_NO_FATAL_FAILURE(Arrancar(Registro(1, 3) + Registro(2, 2), {{3, 1}, {2, 2}}));
  const std::string reporte = Comunicar();
  EXPECT_EQ(reporte.find("no dice de qu\xE9 reloj es"), std::string::npos) << reporte;
  EXPECT_EQ(Leer("FaultLog.log").find("no dice de qu\xE9 reloj es"), std::string::npos) << Leer("FaultLog.log");
  EXPECT_EQ(EnReloj(1), 0u);
  EXPECT_EQ(EnReloj(2), 0u);
  EXPECT_EQ(Tarjetas("RA.TXT"), (std::map<std::string, int>{{"01001", 1}, {"01002", 1}, {"01003", 1}, {"01004", 1}}));
  EXPECT_EQ(Tarjetas("RB.TXT"), (std::map<std::string, int>{{"02001", 1}}));
}

}  // namespace
}  // namespace vw::prueba
