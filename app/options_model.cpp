/*
 * Carries the options between the program's values and the dialog's model. LlenarOpciones fills
 * the model, the clicks change it, and AplicarOpciones copies back the options that wait for
 * "Aplicar".
 */
#include "app/options_model.h"

namespace vw {

bool HayComunicacionesProgramadas(const ValoresAjustes& ajustes) {
  return !ajustes.ComunicacionesProgramadas[0].empty();
}

LlenadoOpciones LlenarOpciones(ValoresAjustes& ajustes, const TablaTextos& textos) {
  LlenadoOpciones r;
  ModeloOpciones& m = r.modelo;
  m.ConReloj = ajustes.RelojCadaHora == 1;
  m.AutoEjecucion = ajustes.Ejecucion == 1;
  // Goes through the click's own code so that a stored option meets the same refusal as a new one.
  if (ajustes.Terminacion == 1) r.mensaje = ClickTerminaSolo(m, ajustes, true);
  m.SoloUnaCopia = ajustes.SimpleEXE == 1;
  for (int i = 0; i < kCantidadLimitesHistorico; ++i) {
    m.valoresLimiteHis[static_cast<size_t>(i)] = textos[kPrimerLimiteHistorico + i];
  }
  // The default is written to the values too, not only to the model.
  if (ajustes.RetencionReportes.empty()) ajustes.RetencionReportes = textos[kTextoParaSiempre];
  // A choice stored under another language shows in the current one.
  const int slot = SlotDeTexto(ajustes.RetencionReportes, kPrimerLimiteHistorico,
                               kPrimerLimiteHistorico + kCantidadLimitesHistorico - 1);
  // Slots 1992 to 1999 are searched; text found in none of them stays as it was typed.
  m.LimiteHis = slot > 0 ? textos[slot] : ajustes.RetencionReportes;
  m.FlagWriting = ajustes.ArchivoFlagWriting;
  m.OptiIPMem = ajustes.OptiIPMem;
  m.NoResaltarCorrecciones = ajustes.NoResaltarCorrecciones;
  // Stays after ClickTerminaSolo, which may have enabled "Aplicar" during the filling.
  m.AplicarHabilitado = false;
  return r;
}

void ClickHabilitaAplicar(ModeloOpciones& m) { m.AplicarHabilitado = true; }

int ClickTerminaSolo(ModeloOpciones& m, ValoresAjustes& ajustes, bool marcado) {
  if (marcado && HayComunicacionesProgramadas(ajustes)) {
    // A refusal clears the option in the model and in the values at once, and leaves
    // AplicarHabilitado as it was.
    m.TerminaSolo = false;
    ajustes.Terminacion = 0;
    return kTextoHayComunicacionesProgramadas;
  }
  m.TerminaSolo = marcado;
  m.AplicarHabilitado = true;
  return 0;
}

void ClickSoloUnaCopia(ModeloOpciones& m, ValoresAjustes& ajustes, bool marcado) {
  m.SoloUnaCopia = marcado;
  ajustes.SimpleEXE = marcado ? 1 : 0;
  m.AplicarHabilitado = true;
}

void ClickOpcionMemoria(ModeloOpciones& m, ValoresAjustes& ajustes, bool marcado) {
  m.OptiIPMem = marcado;
  ajustes.OptiIPMem = marcado;
}

void ClickNoResaltar(ModeloOpciones& m, ValoresAjustes& ajustes, bool marcado) {
  m.NoResaltarCorrecciones = marcado;
  ajustes.NoResaltarCorrecciones = marcado;
}

bool AplicarOpciones(ModeloOpciones& m, ValoresAjustes& ajustes) {
  ajustes.Ejecucion = m.AutoEjecucion ? 1 : 0;
  ajustes.Terminacion = m.TerminaSolo ? 1 : 0;
  // Copied the other way round: the click already wrote SimpleEXE, so the model follows the value.
  m.SoloUnaCopia = ajustes.SimpleEXE == 1;
  ajustes.RelojCadaHora = m.ConReloj ? 1 : 0;
  ajustes.RetencionReportes = m.LimiteHis;
  ajustes.ArchivoFlagWriting = m.FlagWriting;
  return m.ConReloj;
}

bool ElegirIdiomaOpciones(EstadoShell& estado, int idioma) {
  if (idioma == estado.IdiomaActual) return false;
  // IdiomaActual changes only after the load succeeds, so a failed load keeps the old number.
  if (!CargarIdioma(estado.textos, idioma)) return false;
  estado.IdiomaActual = idioma;
  return true;
}

}  // namespace vw
