#pragma once
// The options dialog `VornIni`: what its controls show and what each click
// and "Aplicar" do to the program's values. Some options are taken at the
// click (SimpleEXE, OptiIPMem, NoResaltarCorrecciones, the language, and a
// refused Terminacion), the others only by "Aplicar".
#include <array>
#include <string>

#include "core/settings_values.h"
#include "core/shell_state.h"

namespace vw {

inline constexpr int kTextoTituloOpciones = 1306;
inline constexpr int kTextoHayComunicacionesProgramadas = 292;
inline constexpr int kPrimerLimiteHistorico = 1992;  // "Para siempre" .. 1999 "1 año"
inline constexpr int kCantidadLimitesHistorico = 8;

// What the dialog's controls hold.
struct ModeloOpciones {
  bool AutoEjecucion = false;
  bool TerminaSolo = false;
  bool SoloUnaCopia = false;
  bool ConReloj = false;
  std::array<std::string, kCantidadLimitesHistorico> valoresLimiteHis;  // the list
  std::string LimiteHis;    // the combo's text (typed text is kept as typed)
  std::string FlagWriting;
  bool OptiIPMem = false;             // Check1(0)
  bool NoResaltarCorrecciones = false;  // Check1(1)
  bool AplicarHabilitado = false;
};

// Captures are scheduled: the first scheduled-communication entry is set.
bool HayComunicacionesProgramadas(const ValoresAjustes& ajustes);

// The first activation after each opening. When the exit-after-session
// option is on while captures are scheduled, it is refused as a click would
// be: `mensaje` is text 292 and Terminacion becomes 0.
struct LlenadoOpciones {
  ModeloOpciones modelo;
  int mensaje = 0;
};
LlenadoOpciones LlenarOpciones(ValoresAjustes& ajustes, const TablaTextos& textos);

// Clicks. The ones that return an int give the text slot to show (0 none).
void ClickHabilitaAplicar(ModeloOpciones& m);  // AutoEjecucion, Con_Reloj, LimiteHis
int ClickTerminaSolo(ModeloOpciones& m, ValoresAjustes& ajustes, bool marcado);
void ClickSoloUnaCopia(ModeloOpciones& m, ValoresAjustes& ajustes, bool marcado);
void ClickOpcionMemoria(ModeloOpciones& m, ValoresAjustes& ajustes, bool marcado);
void ClickNoResaltar(ModeloOpciones& m, ValoresAjustes& ajustes, bool marcado);

// "Aplicar": the values from the controls (the caller then writes the
// settings file and, once written, disables "Aplicar"). True when the hourly on-screen
// clock is on: the caller shows the on-screen clock minimized; false: it
// closes it.
bool AplicarOpciones(ModeloOpciones& m, ValoresAjustes& ajustes);

// A language button (0 Spanish, 1 Portuguese, 2 English). False when it is
// the current language or no language: nothing happens. True when the
// language's texts are loaded and IdiomaActual set: the caller re-applies
// the captions of the open windows. The settings file is not written here.
bool ElegirIdiomaOpciones(EstadoShell& estado, int idioma);

}  // namespace vw
