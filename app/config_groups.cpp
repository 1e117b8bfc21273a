/*
 * Decides which group a communication session serves, and builds, checks and saves the grid that
 * assigns clocks to groups. The communicate command and the question's buttons meet in
 * MenuComunicar, sharing the caller's configuracionElegida, where 0 means no choice yet. The grid
 * goes from ArmarGrillaGrupos through the window to AplicarGrupos, which refuses it on a conflict
 * or when the table no longer matches it row by row. The table in memory takes the new group
 * fields only after the write succeeds.
 */
#include "app/config_groups.h"

#include "config/clock_record.h"
#include "platform/runtime.h"

namespace vw {
namespace {

bool GrupoValido(int grupo) { return grupo >= 1 && grupo <= kCantidadGrupos; }

}  // namespace

bool PerteneceAGrupo(std::string_view campoGrupos, int grupo) {
  // The range check also keeps the shift below within 0 to 7. A field of 5 has bits 0 and 2 set,
  // so it belongs to groups 1 and 3 and to no other.
  if (!GrupoValido(grupo)) return false;
  // A number no 32-bit integer holds belongs to no group, as the groups
  // window shows it.
  const auto valor = EnteroLeido<int32_t>(Val(campoGrupos));
  return valor && ((*valor >> (grupo - 1)) & 1) != 0;
}

bool ElegirConfiguracion(const EstadoConfiguracion& relojes, int& configuracionElegida) {
  for (int i = 1; i <= relojes.CantConfig; ++i) {
    // The fields CampoGrupos writes start with a blank, so " 1" must be trimmed before it can
    // equal "1". An empty field matches neither text and forces the question, as does "3", which
    // is groups 1 and 2.
    const std::string campo = Trim(relojes.ConfiguracionArchivo[i][campo::GruposConfiguracion]);
    if (campo != "0" && campo != "1") return false;
  }
  // Also reached with no clocks at all, since the loop then finds no objection.
  configuracionElegida = 1;
  return true;
}

ResultadoComunicar MenuComunicar(int& configuracionElegida, std::string& operacionActual,
                                 const EstadoConfiguracion& relojes, bool comunicacionEnCurso) {
  ResultadoComunicar r;
  if (comunicacionEnCurso) return r;
  if (configuracionElegida == 0 && !ElegirConfiguracion(relojes, configuracionElegida)) {
    r.accion = AccionComunicar::PreguntarGrupo;
    return r;
  }
  r.accion = AccionComunicar::AbrirSesion;
  r.SegundosParaComenzar = kSegundosParaComenzarMenu;
  // Cleared only when a session opens; the two earlier returns leave the caller's value alone.
  operacionActual.clear();
  return r;
}

RespuestaSelCFG SelCFGPrincipal(int indice, int& configuracionElegida,
                                std::string& operacionActual, const EstadoConfiguracion& relojes,
                                bool comunicacionEnCurso) {
  RespuestaSelCFG r;
  if (comunicacionEnCurso || !GrupoValido(indice + 1)) return r;
  // Setting the group first makes it nonzero, so MenuComunicar skips the group decision and goes
  // straight to opening the session. Index 2 gives group 3.
  configuracionElegida = indice + 1;
  r.ocultarPregunta = true;
  r.comunicar = MenuComunicar(configuracionElegida, operacionActual, relojes, comunicacionEnCurso);
  return r;
}

std::string SelCFGConfiguraciones(int indice, int& configuracionElegida,
                                  const TablaTextos& textos) {
  if (!GrupoValido(indice + 1)) return "";
  configuracionElegida = indice + 1;
  return textos[kTextoConfiguracionActiva] + Str(static_cast<int64_t>(indice + 1));
}

GrillaGrupos ArmarGrillaGrupos(const EstadoConfiguracion& relojes) {
  GrillaGrupos grilla;
  // Record i becomes row i - 1, a pairing AplicarGrupos relies on when it checks the rows and
  // writes them back.
  for (int i = 1; i <= relojes.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    const ConfiguracionReloj& r = relojes.ConfiguracionArchivo[i];
    FilaGrupos fila;
    fila.ubicacion = r[campo::Ubicacion];
    fila.serie = r[campo::NumeroSerie];
    for (int n = 1; n <= kCantidadGrupos; ++n) {
      fila.marcas[n - 1] = PerteneceAGrupo(r[campo::GruposConfiguracion], n);
    }
    grilla.filas.push_back(std::move(fila));
  }
  return grilla;
}

std::string TituloGrillaGrupos(const TablaTextos& textos) {
  return textos[kTextoConfiguraciones] + textos[kTextoFlechaConfiguraciones];
}

ConflictosGrupos BuscarConflictos(const GrillaGrupos& grilla) {
  ConflictosGrupos c;
  const size_t filas = grilla.filas.size();
  c.celdas.assign(filas, {});
  for (size_t i = 0; i < filas; ++i) {
    // Each pair of rows is compared once and both sides are marked. With one serial in groups 1
    // and 3 on one row and in 3 and 4 on another, only the two cells of group 3 turn true.
    for (size_t j = i + 1; j < filas; ++j) {
      if (grilla.filas[i].serie != grilla.filas[j].serie) continue;
      for (int n = 0; n < kCantidadGrupos; ++n) {
        if (grilla.filas[i].marcas[n] && grilla.filas[j].marcas[n]) {
          c.celdas[i][n] = c.celdas[j][n] = true;
          c.hay = true;
        }
      }
    }
  }
  return c;
}

std::string CampoGrupos(const std::array<bool, kCantidadGrupos>& marcas) {
  int64_t suma = 0;
  for (int n = 0; n < kCantidadGrupos; ++n) {
    // Marks for groups 1 and 3 add 1 and 4 to give 5; all eight give 255.
    if (marcas[n]) suma += int64_t{1} << n;
  }
  return Str(suma);
}

ResultadoAplicarGrupos AplicarGrupos(EstadoConfiguracion& relojes, const GrillaGrupos& grilla,
                                     const GrabarRelojes& grabar) {
  using Estado = ResultadoAplicarGrupos::Estado;
  ResultadoAplicarGrupos resultado;
  if (BuscarConflictos(grilla).hay) {
    resultado.estado = Estado::Conflicto;
    return resultado;
  }
  // Each row must still be the clock it was built from; otherwise its marks
  // would land on another clock.
  if (static_cast<int>(grilla.filas.size()) != relojes.CantConfig) {
    resultado.estado = Estado::TablaCambiada;
    return resultado;
  }
  for (int i = 1; i <= relojes.CantConfig; ++i) {
    const FilaGrupos& fila = grilla.filas[static_cast<size_t>(i - 1)];
    const ConfiguracionReloj& r = relojes.ConfiguracionArchivo[i];
    if (r[campo::NumeroSerie] != fila.serie || r[campo::Ubicacion] != fila.ubicacion) {
      resultado.estado = Estado::TablaCambiada;
      return resultado;
    }
  }

  // Written from a copy: a write that fails leaves the table as it was.
  relojes.AsegurarIds();
  EstadoConfiguracion copia = relojes;
  for (int i = 1; i <= copia.CantConfig; ++i) {
    copia.ConfiguracionArchivo[i][campo::GruposConfiguracion] =
        CampoGrupos(grilla.filas[static_cast<size_t>(i - 1)].marcas);
  }
  // The callback gets the copy by reference and may update its record of the file, which is taken
  // back below once the write is Ok.
  const ResultadoGrabacion grabacion = grabar(copia);
  if (!grabacion.Ok()) {
    resultado.estado = Estado::Fallido;
    resultado.mensaje = grabacion.mensaje;
    return resultado;
  }

  // What the write left on disk is what this program now knows of the file:
  // the clocks editor's next save must not take it for another copy's. An
  // open clocks editor lays the new fields under its own copy.
  relojes.TablaEnArchivo = copia.TablaEnArchivo;
  relojes.LineasSinReloj = copia.LineasSinReloj;
  relojes.ContenidoEnArchivo = copia.ContenidoEnArchivo;
  for (int i = 1; i <= relojes.CantConfig; ++i)
    relojes.ConfiguracionArchivo[i][campo::GruposConfiguracion] =
        copia.ConfiguracionArchivo[i][campo::GruposConfiguracion];
  return resultado;
}

std::string MensajeConflictoGrupos(const TablaTextos& textos) {
  return textos[kTextoErrorConfiguracion] + "\r\n" + textos[kTextoNoSePuedeGuardar];
}

}  // namespace vw
