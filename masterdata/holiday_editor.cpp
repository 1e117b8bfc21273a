#include "masterdata/holiday_editor.h"

#include <algorithm>

#include "core/wait_questions.h"
#include "masterdata/messages.h"

namespace vw {
namespace {

constexpr int kTextoPreguntaMotivo = 592;
constexpr int kTextoTitulo = 593;
constexpr int kTextoEliminar = 1295;

bool FilaValida(const TablaFeriados& t, int fila) { return fila >= 1 && fila <= static_cast<int>(t.size()); }

// The holiday `nombrado` in the table now: at row `fila` while it is still
// there, else wherever it is; end() when it is gone.
TablaFeriados::iterator Buscar(TablaFeriados& t, const Feriado& nombrado, int fila) {
  if (FilaValida(t, fila) && t[static_cast<size_t>(fila - 1)] == nombrado) return t.begin() + (fila - 1);
  return std::find(t.begin(), t.end(), nombrado);
}

// Asks the reason of the holiday `nombrado`, its current one proposed; an
// answer that is not empty becomes the reason of that holiday, and the
// table is sorted again.
void PedirMotivo(const EdicionMaestros& e, const Feriado& nombrado, const Vigencia& vida,
                 std::function<void(bool)> hecho) {
  ConsultarTexto(e.dialogos, e.textos[kTextoPreguntaMotivo], e.textos[kTextoTitulo], nombrado.Motivo,
                 vida.Mientras([e, nombrado, hecho](std::optional<std::string> motivo) {
                   TablaFeriados& t = e.datos.feriados;
                   const auto it = Buscar(t, nombrado, 0);
                   if (it == t.end()) return hecho(false);
                   if (motivo && !motivo->empty()) it->Motivo = *motivo;
                   OrdenarFeriados(t);
                   hecho(true);
                 }));
}

}  // namespace

int AgregarFeriado(TablaFeriados& tabla) {
  tabla.emplace_back();
  return static_cast<int>(tabla.size());
}

void TomarFechaFeriado(const EdicionMaestros& e, int fila, const FechaHora& fecha, const Vigencia& vida,
                       std::function<void(bool)> hecho) {
  TablaFeriados& t = e.datos.feriados;
  if (!FilaValida(t, fila)) return hecho(false);
  Feriado& f = t[static_cast<size_t>(fila - 1)];
  f.FechaReal = f.FechaTraslado = TextoFecha(fecha);
  if (!f.Motivo.empty()) {
    OrdenarFeriados(t);
    return hecho(true);
  }
  // The sort waits for the reason: it leaves out a holiday without one. The
  // table changed either way.
  PedirMotivo(e, f, vida, [hecho](bool) { hecho(true); });
}

void EditarMotivoFeriado(const EdicionMaestros& e, int fila, const Vigencia& vida, std::function<void(bool)> hecho) {
  const TablaFeriados& t = e.datos.feriados;
  if (!FilaValida(t, fila)) return hecho(false);
  PedirMotivo(e, t[static_cast<size_t>(fila - 1)], vida, std::move(hecho));
}

bool TrasladarFilaFeriado(EdicionMaestros& e, int fila) {
  TablaFeriados& t = e.datos.feriados;
  return FilaValida(t, fila) && TrasladarFeriado(t[static_cast<size_t>(fila - 1)]);
}

void EliminarFeriado(const EdicionMaestros& e, int fila, const Vigencia& vida, std::function<void(bool)> hecho) {
  const TablaFeriados& t = e.datos.feriados;
  if (!FilaValida(t, fila)) return hecho(false);
  const Feriado nombrado = t[static_cast<size_t>(fila - 1)];
  Consultar(e.dialogos, Mensaje{e.textos[kTextoEliminar], "", Botones::YesNo, Icono::Ninguno, kBotonNo},
            vida.Mientras([e, fila, nombrado, hecho](Respuesta r) {
              TablaFeriados& t = e.datos.feriados;
              const auto it = Buscar(t, nombrado, fila);
              if (r != Respuesta::Yes || it == t.end()) return hecho(false);
              t.erase(it);
              hecho(true);
            }));
}

bool AplicarFeriados(EdicionMaestros& e) {
  // The table holds only what was typed: the holidays of a file that could
  // not be read are not in it.
  if (e.datos.feriadosIlegibles) {
    e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::ArchivoIlegible, e.idioma, std::string(kArchivoFeriados)),
                      Botones::Ok, e.textos[kTextoTitulo], Icono::Error);
    return false;
  }
  if (GrabarFeriados(e.datos.feriados, e.carpeta)) return true;
  e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::FeriadosNoGrabados, e.idioma, std::string(kArchivoFeriados)),
                    Botones::Ok, e.textos[kTextoTitulo], Icono::Error);
  return false;
}

}  // namespace vw
