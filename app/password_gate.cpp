/*
 * Runs the operator password as a sequence of steps whose current one is held in
 * `operacionActual`. PuertaClave shows the window and pumps events until CerrarClave sets
 * ClaveTerminada; meanwhile each AceptarClave handles one entry and answers what the window does
 * next. First use goes from "ENTUK" to "CHKEY2"; a change goes through "CHKEY", "CHKEY1" and
 * "CHKEY2". While ClaveAceptada stays set, later gated commands pass without a window.
 */
#include "app/password_gate.h"

#include <algorithm>

#include "app/password_hash.h"
#include "app/password_key_file.h"
#include "platform/runtime.h"

namespace vw {
namespace {

// The gate waits for a person; between two pumps it yields the processor.
constexpr int64_t kPausaPuertaMs = 10;

std::string ErrorArchivoClave(const Entorno& entorno, std::string_view accion) {
  return "No se puede " + std::string(accion) + " el archivo " +
         RutaArchivoClave(entorno).filename().string();
}

RespuestaClave Cerrar(int mensaje = 0) {
  RespuestaClave r;
  r.accion = RespuestaClave::Accion::Cerrar;
  r.mensaje = mensaje;
  return r;
}

// Moves `operacionActual` on, so the next AceptarClave handles the following step.
RespuestaClave Siguiente(std::string& operacionActual, std::string_view operacion, int titulo) {
  operacionActual = std::string(operacion);
  RespuestaClave r;
  r.accion = RespuestaClave::Accion::Siguiente;
  r.titulo = titulo;
  return r;
}

// The gate: every line of the file must hold the hash.
RespuestaClave EntrarClave(const Entorno& entorno, std::string& operacionActual,
                           EstadoClave& estado, DialogoClave& dialogo, std::string_view entrada,
                           int hash) {
  // Cleared first, so every early return below leaves the gate closed.
  estado.ClaveAceptada = 0;
  const ArchivoClave archivo = LeerArchivoClave(entorno);
  switch (archivo.estado) {
    case ArchivoClave::Estado::NoExiste:
      // First use: the entry, typed again, becomes the password.
      dialogo.ClaveNueva = TextoClave(hash);
      return Siguiente(operacionActual, kOperacionClaveRepetida, kTextoReingreseNuevaClave);
    case ArchivoClave::Estado::Ilegible: {
      RespuestaClave r = Cerrar();
      r.error = ErrorArchivoClave(entorno, "leer");
      return r;
    }
    case ArchivoClave::Estado::Leido:
      break;
  }
  for (double h : archivo.hashes) {
    if (h == hash) {
      estado.ClaveAceptada = 1;
      continue;
    }
    estado.ClaveAceptada = 0;
    // An empty entry that does not match closes the window without a message instead of asking
    // again.
    if (entrada.empty()) return Cerrar();
    RespuestaClave r;
    r.accion = RespuestaClave::Accion::Reintentar;
    r.mensaje = kTextoClaveIncorrecta;
    return r;
  }
  return Cerrar();
}

}  // namespace

// The comparison is exact, upper and lower case included: "menuSinHuella" begins with a small
// letter in the list.
bool MenuConClave(std::string_view nombreMenu) {
  return std::find(kMenusConClave.begin(), kMenusConClave.end(), nombreMenu) !=
         kMenusConClave.end();
}

bool PuertaClave(EstadoClave& estado, std::string& operacionActual, BombaEventos& bomba,
                 FuenteTiempo& tiempo, const std::function<void()>& mostrar) {
  if (estado.ClaveAceptada == 0) {
    // Reset before the window is shown; a true left by an earlier window would end the wait at
    // once.
    estado.ClaveTerminada = false;
    operacionActual = std::string(kOperacionEntrarClave);
    if (mostrar) mostrar();
    while (!estado.ClaveTerminada) {
      bomba.Procesar();
      // Tested again because the pump may just have closed the window, and then no pause is
      // needed.
      if (!estado.ClaveTerminada) tiempo.Dormir(kPausaPuertaMs);
    }
  }
  return estado.ClaveAceptada != 0;
}

RespuestaClave AceptarClave(const Entorno& entorno, const TablaTextos& textos,
                            std::string& operacionActual, EstadoClave& estado,
                            DialogoClave& dialogo, std::string_view entrada) {
  const int hash = HashClave(entrada, textos[kTextoRellenoClave]);

  // Only the first five characters count here. The change steps below compare the whole text,
  // because "CHKEY" also begins "CHKEY1" and "CHKEY2".
  if (Left(operacionActual, 5) == kOperacionEntrarClave) {
    return EntrarClave(entorno, operacionActual, estado, dialogo, entrada, hash);
  }

  if (operacionActual == kOperacionCambiarClave) {
    estado.ClaveAceptada = 0;
    const ArchivoClave archivo = LeerArchivoClave(entorno);
    if (archivo.estado == ArchivoClave::Estado::Ilegible) {
      RespuestaClave r = Cerrar();
      r.error = ErrorArchivoClave(entorno, "leer");
      return r;
    }
    for (double h : archivo.hashes) {
      if (h == hash) estado.ClaveAceptada = 1;
    }
    // A wrong current password closes without a word and closes the gate.
    if (estado.ClaveAceptada == 0) return Cerrar();
    return Siguiente(operacionActual, kOperacionClaveNueva, kTextoIngreseNuevaClave);
  }

  if (operacionActual == kOperacionClaveNueva) {
    dialogo.ClaveNueva = TextoClave(hash);
    return Siguiente(operacionActual, kOperacionClaveRepetida, kTextoReingreseNuevaClave);
  }

  if (operacionActual == kOperacionClaveRepetida) {
    // The first entry was kept as key text, such as " 304", so the second is compared in that
    // form. A mismatch writes nothing and leaves ClaveAceptada as the earlier step set it.
    if (TextoClave(hash) != dialogo.ClaveNueva) return Cerrar(kTextoClavesDiferentes);
    if (!GrabarArchivoClave(entorno, dialogo.ClaveNueva)) {
      // Not stored, so not set: the gate stays as it was (closed at first
      // use, open during a change with the old password still in force).
      RespuestaClave r = Cerrar();
      r.error = ErrorArchivoClave(entorno, "grabar");
      return r;
    }
    estado.ClaveAceptada = 1;
    return Cerrar();
  }

  return RespuestaClave{};
}

void CancelarClave(EstadoClave& estado) { estado.ClaveAceptada = 0; }

void CerrarClave(EstadoClave& estado, std::string& operacionActual) {
  estado.ClaveTerminada = true;
  // Replaces the first five characters and keeps the rest: "ENTUK" becomes "SALUK" and "CHKEY2"
  // becomes "SALUK2".
  operacionActual = "SALUK" + Mid(operacionActual, 6);
}

}  // namespace vw
