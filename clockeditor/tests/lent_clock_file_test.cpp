// What a quick action lends the program's clocks never stays in VornW.cfg.
// The action lends the record shown while it talks to the clock; another
// window may write the program's clocks meanwhile, before or after the
// connection learnt the clock's serial and type letter. Once the action
// gave the record back, the file holds what it held, with what that window
// changed and what the action learnt of the saved clock: of the saved
// clock, not of another one the operator's unapplied edit of its serial or
// line reached.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "clockeditor/tests/clock_editor_fixture.h"

namespace vw {
namespace {

using prueba::Editor;
using prueba::LineaReloj;

std::string Lineas(const std::vector<std::string>& lineas) {
  std::string r;
  for (const std::string& l : lineas) r += l + "\r\n";
  return r;
}

ConfiguracionReloj Registro(const std::string& linea) { return PartirLineaConfiguracion(linea).registro; }

// The site before the editor opens: its clocks file (no lines: no file),
// and which saved clock the operator edits (its place, 0: none saved).
struct Sitio {
  const char* nombre;
  std::vector<std::string> lineas;  // of the file, clock lines or not
  int editado;                      // place of the edited clock among the clock lines (1 on)
};

// Saved clock B as the operator's unapplied edit leaves it.
struct Edicion {
  const char* nombre;
  bool otroReloj;  // the edit reaches another clock than the saved one
  std::function<void(EditorConfig&)> hacer;
  std::function<bool(const ConfiguracionReloj&)> quedo;  // the copy's record still holds it
};

// What the connection learns; when another window writes the program's
// clocks.
enum class Aprende { Nada, SerieYTipo };
constexpr const char* kAprende[] = {"nothing", "its serial and type"};
enum class Escribe { Nadie, AntesDeAprender, DespuesDeAprender };
constexpr const char* kEscribe[] = {"nothing", "before", "after"};

TEST(PrestamoDeAccion, the_clocks_file_holds_nothing_a_quick_action_lent) {
  const std::vector<Sitio> sitios = {
      {"three clocks", {LineaReloj("00001", "A"), LineaReloj("00002", "B"), LineaReloj("00003", "C")}, 2},
      {"a lone clock", {LineaReloj("00002", "B")}, 1},
      {"two clocks of one serial",
       {LineaReloj("00002", "A"), "00002^2^9600^^VORN.TXT^^^0^0^B^1^" + std::string(prueba::kFormato) + "^"},
       2},
      {"no clocks file", {}, 0},
      {"a clocks file without clocks", {"; relojes del sitio"}, 0},
  };
  const std::string plantilla = "dd/mm/yy hh:mm ttttt rrrrr cc";
  const std::vector<Edicion> ediciones = {
      {"layout", false, [&](EditorConfig& e) { e.CambiarCaja(Caja::Formato, plantilla); },
       [&](const ConfiguracionReloj& r) { return PlantillaFormato(r[campo::FormatoRegistro]) == plantilla; }},
      {"options", false, [](EditorConfig& e) { e.MarcarCasilla(5, true); },
       [](const ConfiguracionReloj& r) { return OpcionesReloj(r[campo::FormatoRegistro]) == 35; }},
      {"location", false, [](EditorConfig& e) { e.CambiarCaja(Caja::Ubicacion, "B editado"); },
       [](const ConfiguracionReloj& r) { return r[campo::Ubicacion] == "B editado"; }},
      {"line", true, [](EditorConfig& e) { e.CambiarCaja(Caja::Telefono, "5550199"); },
       [](const ConfiguracionReloj& r) { return r[campo::Telefono] == "5550199"; }},
      {"serial", true, [](EditorConfig& e) { e.CambiarCaja(Caja::Serie, "00009"); },
       [](const ConfiguracionReloj& r) { return r[campo::NumeroSerie] == "00009"; }},
  };
  for (const Sitio& sitio : sitios) {
    for (const bool agregado : {false, true}) {
      if (!agregado && sitio.editado == 0) continue;
      for (const Edicion& edicion : ediciones) {
        for (const Aprende aprende : {Aprende::Nada, Aprende::SerieYTipo}) {
          for (const Escribe escribe : {Escribe::Nadie, Escribe::AntesDeAprender, Escribe::DespuesDeAprender}) {
            for (const bool revisa : {false, true}) {
              SCOPED_TRACE(std::string(sitio.nombre) + (agregado ? ", a clock added" : ", a saved clock") +
                           ", edit " + edicion.nombre + ", learns " + kAprende[static_cast<int>(aprende)] +
                           ", another window writes " + kEscribe[static_cast<int>(escribe)] +
                           (revisa ? ", the editor looks meanwhile" : ""));
              const std::string original = Lineas(sitio.lineas);
              Editor e(original);
              // The saved clocks as the file gives them, and what they are to
              // be once the action ended.
              std::vector<ConfiguracionReloj> esperados;
              for (const std::string& l : sitio.lineas)
                if (ConfiguracionReloj r = Registro(l); !r.Libre()) esperados.push_back(r);
              if (agregado) {
                // Opening without clocks added one already.
                if (sitio.editado != 0) e.editor.Agregar();
                e.editor.CambiarCaja(Caja::Serie, "00004");
                e.editor.CambiarCaja(Caja::Ubicacion, "D");
                e.editor.CambiarCaja(Caja::Registraciones, "D.TXT");
              } else {
                e.editor.Seleccionar(sitio.editado - 1);
              }
              edicion.hacer(e.editor);
              const ConfiguracionReloj editado = e.editor.Copia()[e.editor.RelojActual()];
              ASSERT_TRUE(e.editor.PrepararConexion());
              const int lugar = e.editor.PrestarParaAccion();
              ASSERT_NE(lugar, 0);

              ConfiguracionReloj& prestado = e.config.ConfiguracionArchivo[lugar];
              const auto otraVentana = [&] {
                // The groups window: the lent clock's groups ticked, and the
                // program's clocks written.
                prestado[campo::GruposConfiguracion] = " 3";
                ASSERT_TRUE(GrabarConfiguracionesGuardadas(e.config).Ok());
              };
              if (escribe == Escribe::AntesDeAprender) {
                ASSERT_NO_FATAL_FAILURE(otraVentana());
              }
              // The connection's identification, as the link does it: a
              // clock addressed by the serial the operator typed reports it.
              const bool serieTecleada = agregado || std::string(edicion.nombre) == "serial";
              if (aprende == Aprende::SerieYTipo) {
                if (!serieTecleada) prestado[campo::NumeroSerie] = "00077";
                std::string& f12 = prestado[campo::FormatoRegistro];
                f12[f12.find('\\') - 1] = '1';
              }
              if (escribe == Escribe::DespuesDeAprender) {
                ASSERT_NO_FATAL_FAILURE(otraVentana());
              }
              if (revisa) e.editor.RevisarGuardada();
              e.editor.DevolverTrasAccion();

              if (!agregado) {
                ConfiguracionReloj& b = esperados[static_cast<size_t>(sitio.editado - 1)];
                if (escribe != Escribe::Nadie) b[campo::GruposConfiguracion] = " 3";
                // What the connection learnt is the saved clock's only when
                // the action reached it.
                if (!edicion.otroReloj) {
                  if (aprende == Aprende::SerieYTipo) {
                    b[campo::NumeroSerie] = "00077";
                    b[campo::FormatoRegistro][2] = '1';
                  }
                }
              }
              std::vector<std::string> guardados, lineas;
              for (int i = 1; i <= e.config.CantConfig; ++i)
                guardados.push_back(LineaConfiguracion(e.config.ConfiguracionArchivo[i]));
              for (const ConfiguracionReloj& r : esperados) lineas.push_back(LineaConfiguracion(r));
              EXPECT_EQ(guardados, lineas) << "the program's clocks";
              if (escribe == Escribe::Nadie) {
                EXPECT_EQ(e.p.Existe("VornW.cfg"), !original.empty());
                if (!original.empty()) {
                  EXPECT_EQ(e.p.Leer("VornW.cfg"), original);
                }
              } else {
                // Written again as the program's clocks stand; a file that
                // holds no clock keeps the lines besides them, or goes.
                if (esperados.empty()) lineas = sitio.lineas;
                EXPECT_EQ(e.p.Existe("VornW.cfg"), !lineas.empty());
                if (!lineas.empty()) {
                  EXPECT_EQ(e.p.Leer("VornW.cfg"), Lineas(lineas));
                }
              }
              // The edit stays the operator's, to apply or drop, also once the
              // editor looked at the program's clocks again.
              e.editor.RevisarGuardada();
              EXPECT_TRUE(e.editor.HayCambiosConfiguracion());
              const int indice = e.editor.Copia().IndiceDeId(editado.id);
              ASSERT_NE(indice, 0);
              EXPECT_TRUE(edicion.quedo(e.editor.Copia()[indice]));
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vw
