// A VORN clock alone on its network address, 00871, whose first session
// leaves its whole parameter backup par00871.000. A newer backup of its own,
// par00871.001, is damaged (cut inside a line, a body of garbage, a line
// missing), and the clock's memory then fails: the program writes back the
// clock's newest whole backup, every line of its block whole, never a line of
// the damaged one, and the report and the failures log name both and say why
// the newer one was passed over. With no whole backup the clock gets its
// standard values, said the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "program/tests/clocks_in_program.h"

namespace vw::prueba {
namespace {

using V = std::vector<std::string>;

constexpr char kSerie[] = "00871";
// What the clock's display texts hold from 0x9050 when its first backup is
// taken, and what its memory fault leaves there.
constexpr char kBloque[] = "PRIMERO RELOJ 87";
constexpr char kDanado[] = "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";

struct RespaldoDanado : RelojesEnPrograma, ::testing::Test {
  void TearDown() override { Terminar(); }

  std::filesystem::path Ruta(const std::string& nombre) const { return p->entorno.Archivo(nombre); }
  V Lineas(const std::string& nombre) const { return LeerLineas(Ruta(nombre)).value_or(V{}); }
  void Escribir(const std::string& nombre, const V& lineas) {
    std::string t;
    for (const std::string& l : lineas) t += l + "\r\n";
    p->Escribir(nombre, t);
  }
  // `nombre` the clock's newest backup, a minute after `anterior`.
  void MasNuevo(const std::string& nombre, const std::string& anterior) {
    std::filesystem::last_write_time(Ruta(nombre), std::filesystem::last_write_time(Ruta(anterior)) +
                                                         std::chrono::minutes(1));
  }

  // A session in which the clock reports a memory fault, its block at
  // 0x9050 damaged; the commands it received meanwhile.
  V SesionConFalla() {
    EXPECT_TRUE(simulador.EscribirMemoria(kSerie, 0x9050, std::string(kDanado, 16)));
    EXPECT_TRUE(simulador.CambiarFallas(kSerie, [](sim::FallasReloj& f) { f.errorMemoria = true; }));
    const std::size_t marca = Marca(kSerie);
    EXPECT_TRUE(p->Comunicar());
    return Desde(kSerie, marca);
  }
  // The memory writes among them.
  static V Escrituras(const V& comandos) {
    V r;
    std::copy_if(comandos.begin(), comandos.end(), std::back_inserter(r),
                 [](const std::string& c) { return c.rfind("W", 0) == 0; });
    return r;
  }
  bool EnReporte(const std::string& aviso) const {
    const V r = Lineas("Reportes.lst");
    return std::find(r.begin(), r.end(), " Aviso: " + aviso) != r.end();
  }
  bool EnFallas(const std::string& aviso) const {
    return p->Leer("FaultLog.log").find(std::string(kSerie) + ": Reloj " + kSerie + " - " + aviso) !=
           std::string::npos;
  }
  sim::DatosReloj Datos() { return *simulador.Datos(kSerie); }
};

TEST_F(RespaldoDanado, a_memory_fault_writes_back_the_newest_whole_backup_and_says_which_and_why) {
  // Its display messages go only when they change: a session of it then
  // takes a few seconds.
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, "127.0.87.",
                                  {{sim::Modelo::Vorn, kSerie, "1", "16387 0\\ttttt dd/mm/yy hh:mm rrrrr cc"}}));
  ASSERT_TRUE(simulador.EscribirMemoria(kSerie, 0x9050, kBloque));
  // As at a site left to itself: the sessions open minimized, and make no
  // pauses for the operator to read.
  p->aplicacion->ventana().showMinimized();
  ASSERT_TRUE(p->Comunicar());
  const V entero = Lineas("par00871.000");
  ASSERT_EQ(entero.size(), 10u) << "the line naming the clock, 00F6 and the block's eight";
  ASSERT_EQ(entero[8], "9050" + std::string("5052494D45524F2052454C4F4A203837"));
  // What writing it back sends: its block's lines, whole.
  V bloque;
  for (std::size_t i = 2; i < entero.size(); ++i) bloque.push_back("W" + entero[i]);

  struct Caso {
    const char* que;
    V lineas;
    std::string porque;
  };
  V cortado(entero.begin(), entero.begin() + 8);
  cortado.push_back(entero[8].substr(0, 4 + 16));  // 8 of its 16 bytes, and no 9060 after it
  const Caso casos[] = {
      {"cut inside its 9050 line", cortado, "su l\xEDnea 9050 est\xE1 cortada o da\xF1" "ada"},
      {"a body of garbage", V{entero[0], "b", "basura \x01\x02"}, "su l\xEDnea n.\xBA 2 no es de un respaldo de este modelo"},
      {"its last line missing", V(entero.begin(), entero.end() - 1), "le falta la l\xEDnea 9060"},
  };
  int rehabilitaciones = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escribir("par00871.001", c.lineas);
    MasNuevo("par00871.001", "par00871.000");
    const V escrituras = Escrituras(SesionConFalla());
    EXPECT_EQ(Datos().rehabilitaciones, ++rehabilitaciones);
    EXPECT_EQ(Datos().parametrosPorDefecto, 0);
    EXPECT_EQ(escrituras, bloque);
    const std::string aviso = "no se escribi\xF3 en el reloj par00871.001: " + c.porque +
                              "; se escribi\xF3 par00871.000, el respaldo de par\xE1metros entero m\xE1s reciente del "
                              "reloj";
    EXPECT_TRUE(EnReporte(aviso)) << p->Leer("Reportes.lst");
    EXPECT_TRUE(EnFallas(aviso)) << p->Leer("FaultLog.log");
    EXPECT_FALSE(std::filesystem::exists(Ruta("par00871.002"))) << "a backup written back is not taken again";

    // The next sound session keeps the clock's block, read whole, as its
    // newest backup, whatever the damaged one still holds.
    ASSERT_TRUE(p->Comunicar());
    EXPECT_EQ(Lineas("par00871.002"), entero);
    std::filesystem::remove(Ruta("par00871.001"));
    std::filesystem::remove(Ruta("par00871.002"));
  }

  // No whole backup: the standard values ("Z"), said, and the backup of
  // them taken.
  Escribir("par00871.000", cortado);
  Escribir("par00871.001", V{entero[0], "b"});
  MasNuevo("par00871.001", "par00871.000");
  const V comandos = SesionConFalla();
  EXPECT_EQ(Datos().parametrosPorDefecto, 1);
  EXPECT_EQ(std::count(comandos.begin(), comandos.end(), "Z"), 1);
  EXPECT_EQ(Escrituras(comandos), V{});
  const std::string aviso =
      "no se escribi\xF3 en el reloj par00871.001: su l\xEDnea n.\xBA 2 no es de un respaldo de este modelo; no se "
      "escribi\xF3 en el reloj par00871.000: su l\xEDnea 9050 est\xE1 cortada o da\xF1" "ada; ning\xFAn respaldo de "
      "par\xE1metros del reloj est\xE1 entero: el reloj recibe sus par\xE1metros de f\xE1" "brica";
  EXPECT_TRUE(EnReporte(aviso)) << p->Leer("Reportes.lst");
  EXPECT_TRUE(EnFallas(aviso)) << p->Leer("FaultLog.log");
  EXPECT_EQ(Lineas("par00871.002").size(), 10u);
}

}  // namespace
}  // namespace vw::prueba
