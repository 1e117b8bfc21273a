// Erasing punches from the technician console goes the session's way:
// read, made safe on disk, and only then erased.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../../session/tests/session_fixture.h"
#include "parameters/safe_erase.h"

namespace vw {
namespace {

using sim::Modelo;

std::vector<sim::Fichada> DosFichadas() {
  return {Fichada(101, 2024, 6, 14, 8, 0), Fichada(202, 2024, 6, 14, 12, 30)};
}

TEST(BorradoSeguro, punches_reach_the_disk_before_the_clock_is_erased) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123", DosFichadas())});
  size_t historicoAlBorrar = 0;
  p.sim.FijarBitacora([&](const std::string& t) {
    if (t.find("<- 2 :") != std::string::npos) historicoAlBorrar = p.Historico().size();
  });
  ContextoSesion cx{*p.enlace, p.sesion, p.vista, p.escritor, p.servicios, p.cancelar};
  const ResultadoEquipo r = BorrarFichadasComoSesion(cx, 1);
  EXPECT_TRUE(r.fichadasAseguradas);
  EXPECT_TRUE(r.borrado);
  EXPECT_EQ(historicoAlBorrar, 2u);
  EXPECT_EQ(p.Lineas("VORN.TXT").size(), 2u);
  EXPECT_TRUE(p.Datos("00123").fichadas.empty());
  // Nothing but the download and the erase: no time set, no settings.
  EXPECT_EQ(p.ContarComandos("00123", "1"), 0);
  EXPECT_EQ(p.ContarComandos("00123", "7"), 0);
  EXPECT_EQ(Desenlace(r), DesenlaceBorrado::Borradas);
}

TEST(BorradoSeguro, a_short_download_erases_nothing) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123", DosFichadas())});
  p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.cortarFlujoTras = 1; });
  ContextoSesion cx{*p.enlace, p.sesion, p.vista, p.escritor, p.servicios, p.cancelar};
  const ResultadoEquipo r = BorrarFichadasComoSesion(cx, 1);
  EXPECT_FALSE(r.borrado);
  EXPECT_FALSE(p.RecibioComando("00123", "2"));
  EXPECT_EQ(p.Datos("00123").fichadas.size(), 2u);
  EXPECT_EQ(Desenlace(r), DesenlaceBorrado::NoAseguradas);
}

TEST(BorradoSeguro, punches_that_missed_their_punch_file_are_said_in_the_window_and_the_failures_log) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Vorn, "00123", DosFichadas())});
  // The punch file's name is taken by a folder: the punches can only go to
  // Perdidas.txt, as in a session.
  std::filesystem::create_directory(p.ep.entorno.Archivo("VORN.TXT"));
  std::vector<std::string> fallas;
  p.servicios.AgregarFalla = [&](const std::string& l) { fallas.push_back(l); };
  ContextoSesion cx{*p.enlace, p.sesion, p.vista, p.escritor, p.servicios, p.cancelar};
  const ResultadoEquipo r = BorrarFichadasComoSesion(cx, 1);
  EXPECT_TRUE(r.borrado);
  EXPECT_TRUE(r.enPerdidas);
  EXPECT_EQ(p.Lineas("Perdidas.txt").size(), 2u);
  ASSERT_EQ(fallas.size(), 1u);
  EXPECT_NE(fallas[0].find("00123"), std::string::npos);
  EXPECT_NE(fallas[0].find("las fichadas quedaron en Perdidas.txt"), std::string::npos) << fallas[0];
  const std::string texto = TextoDelBorrado(r, p.textos, kIdiomaEspanol);
  EXPECT_EQ(texto.rfind(p.textos[876], 0), 0u) << texto;
  EXPECT_NE(texto.find("las fichadas quedaron en Perdidas.txt"), std::string::npos) << texto;
}

// An erase that stops says why in the window, in the words of a session's
// report, and leaves in the failures log the line a session in the same
// state leaves: the clock, its location and the reason.
TEST(BorradoSeguro, an_erase_that_stops_says_why_and_leaves_its_line_in_the_failures_log) {
  struct Caso {
    const char* nombre;
    Modelo modelo;
    int fichadas;
    std::string formato;  // field 12; "" the default
    std::function<void(SesionPrueba&)> preparar;
    DesenlaceBorrado desenlace;
    std::string motivo;  // the reason, as the window and the log say it
  };
  const auto sinGuardar = [](SesionPrueba& p) {
    std::filesystem::create_directory(p.ep.entorno.Archivo("VORN.TXT"));
    std::filesystem::create_directory(p.ep.entorno.Archivo("Perdidas.txt"));
  };
  const auto cortaTras2 = [](SesionPrueba& p) {
    p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.cortarFlujoTras = 2; });
  };
  const auto rechazaBorrado = [](SesionPrueba& p) {
    p.vista.alTexto = [&p](const std::string& t) {
      if (t.rfind("Borrado de", 0) == 0) p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.nak = 1000; });
    };
  };
  const std::vector<Caso> casos = {
      {"ni el archivo de fichadas ni Perdidas.txt", Modelo::Vorn, 2, "", sinGuardar, DesenlaceBorrado::NoAseguradas,
       "no se pudo escribir el archivo de fichadas ni Perdidas.txt"},
      {"opciones ilegibles", Modelo::Kora, 2, "1e300 0\\ttttt dd/mm/yy hh:mm rrrrr cc", nullptr,
       DesenlaceBorrado::Fallido, "las opciones del reloj \"1e300\""},
      {"corte tras 2 de 5", Modelo::Kora, 5, "", cortaTras2, DesenlaceBorrado::NoAseguradas,
       "lectura de fichadas interrumpida"},
      {"borrado rechazado", Modelo::Kora, 2, "", rechazaBorrado, DesenlaceBorrado::NoResponde,
       "el reloj no acept\xF3 el borrado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    SesionPrueba p;
    std::vector<sim::Fichada> fichadas;
    for (int i = 0; i < c.fichadas; ++i) fichadas.push_back(Fichada(101 + i, 2024, 6, 14, 8, i));
    p.Relojes({Reloj(c.modelo, "00123", fichadas)}, c.formato);
    if (c.preparar) c.preparar(p);
    std::vector<std::string> fallas;
    p.servicios.AgregarFalla = [&](const std::string& l) { fallas.push_back(l); };
    ContextoSesion cx{*p.enlace, p.sesion, p.vista, p.escritor, p.servicios, p.cancelar};
    const ResultadoEquipo r = BorrarFichadasComoSesion(cx, 1);

    EXPECT_FALSE(r.borrado);
    EXPECT_EQ(p.Datos("00123").fichadas.size(), static_cast<size_t>(c.fichadas)) << "the clock keeps its punches";
    EXPECT_EQ(Desenlace(r), c.desenlace);
    const std::string texto = TextoDelBorrado(r, p.textos, kIdiomaEspanol);
    EXPECT_NE(texto.find("Falla: " + c.motivo), std::string::npos) << texto;
    if (c.desenlace == DesenlaceBorrado::NoAseguradas) {
      EXPECT_EQ(texto.rfind("Las fichadas no se pudieron leer y guardar enteras", 0), 0u) << texto;
    }
    if (c.desenlace == DesenlaceBorrado::Fallido) {
      EXPECT_EQ(texto.find(p.textos[877]), std::string::npos) << "a refusal is no clock that does not answer";
    }
    ASSERT_EQ(fallas.size(), 1u);
    EXPECT_NE(fallas[0].find(p.textos[1603] + "00123: Planta - " + c.motivo), std::string::npos) << fallas[0];
  }
}

TEST(BorradoSeguro, what_the_console_says_of_an_erase) {
  // A clock that answers every command and holds no punches has nothing to
  // erase: that is said as such, never as a clock that does not answer.
  for (Modelo m : {Modelo::Kora, Modelo::Nwc1}) {
    SesionPrueba p;
    p.Relojes({Reloj(m, "00123", {})});
    ContextoSesion cx{*p.enlace, p.sesion, p.vista, p.escritor, p.servicios, p.cancelar};
    const ResultadoEquipo r = BorrarFichadasComoSesion(cx, 1);
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_FALSE(r.borrado);
    EXPECT_EQ(Desenlace(r), DesenlaceBorrado::SinFichadas) << static_cast<int>(m);
    EXPECT_FALSE(p.RecibioComando("00123", "2"));
  }
  // A clock that does not answer.
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00123", DosFichadas())});
  p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.silencio = -1; });
  ContextoSesion cx{*p.enlace, p.sesion, p.vista, p.escritor, p.servicios, p.cancelar};
  EXPECT_EQ(Desenlace(BorrarFichadasComoSesion(cx, 1)), DesenlaceBorrado::NoResponde);
}

}  // namespace
}  // namespace vw
