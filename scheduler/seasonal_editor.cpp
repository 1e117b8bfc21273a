/*
 * Cargar fills a working copy of the date, direction and clock choice, and the Elegir methods
 * alter it, while the settings keep the stored value. Aplicar builds that value from the copy and
 * saves the file. The status line reads the stored value, so choices not yet applied do not show
 * in it. One flag, raised by each choice and lowered by a load or a successful save, decides
 * whether Cancelar has to ask.
 */
#include "scheduler/seasonal_editor.h"

#include "core/settings_file.h"

namespace vw {
namespace {

constexpr int kTextoDatosModificados = 1082;
constexpr int kTextoAtencion = 434;

}  // namespace

EditorCambioHorario::EditorCambioHorario(EstadoShell& shell, const Entorno& entorno)
    : shell_(shell), entorno_(entorno) {}

void EditorCambioHorario::Cargar() {
  aplicarHabilitado_ = false;
  if (const auto c = LeerUsoHorario(shell_.ajustes.UsoHorario)) {
    // Only the two "back" characters are tested, so an action character outside the four shows as
    // forward.
    adelantar_ = c->accion != '-' && c->accion != '/';
    ajustarRelojes_ = c->ajustarRelojes;
    fecha_ = c->fecha;
    return;
  }
  adelantar_ = true;
  ajustarRelojes_ = false;
  fecha_ = ProximoDomingo(entorno_.tiempo.Ahora());
}

EstadoCambio EditorCambioHorario::Estado() const { return TextoEstadoCambio(T(), shell_.ajustes.UsoHorario); }

void EditorCambioHorario::ElegirFecha(const FechaHora& fecha) {
  fecha_ = fecha;
  fecha_.hora = fecha_.minuto = fecha_.segundo = 0;
  aplicarHabilitado_ = true;
}

void EditorCambioHorario::ElegirAccion(bool adelantar) {
  adelantar_ = adelantar;
  aplicarHabilitado_ = true;
}

void EditorCambioHorario::ElegirAjuste(bool ajustarRelojes) {
  ajustarRelojes_ = ajustarRelojes;
  aplicarHabilitado_ = true;
}

std::string EditorCambioHorario::Aplicar() {
  shell_.ajustes.UsoHorario = ArmarUsoHorario(adelantar_, ajustarRelojes_, fecha_);
  const ResultadoGuardado g = SaveParametrosIni(shell_, entorno_);
  // On a failed write the flag stays raised, so "Aplicar" can be tried again; the value in memory
  // is already the new one.
  if (!g.ok) return g.motivo;
  aplicarHabilitado_ = false;
  return {};
}

void EditorCambioHorario::Cancelar(AlDecidirCierre decidido) {
  if (!aplicarHabilitado_) {
    if (decidido) decidido(CierreEditor::Cerrar);
    return;
  }
  const Mensaje m{T()[kTextoDatosModificados], T()[kTextoAtencion], Botones::YesNoCancel, Icono::Pregunta, 1};
  PreguntarCierre(entorno_.dialogos, m, vida_, [this] { return Aplicar(); }, std::move(decidido));
}

void EditorCambioHorario::Eliminar(AlDecidirCierre decidido) {
  shell_.ajustes.UsoHorario.clear();
  Cancelar(std::move(decidido));
}

}  // namespace vw
