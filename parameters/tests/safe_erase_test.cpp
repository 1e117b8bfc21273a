// Erasing punches from the technician console goes the session's way:
// read, made safe on disk, and only then erased.
#include <gtest/gtest.h>

#include <filesystem>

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
