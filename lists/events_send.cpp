#include "lists/events_send.h"

#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

namespace {

constexpr std::string_view kBorrarEventos = "E0Q";
constexpr int64_t kTablaEventosNw = 0x1A00;
constexpr int64_t kRegistroEventoNw = 5;
// The session's pauses add up to a little under this for a whole file.
constexpr double kSegundosRepartidos = 3;
// "Enviar ahora": before the clear, after it, and after each line of a
// short file, as the clocks need.
constexpr double kPausaAntesDeBorrar = 0.2;
constexpr double kPausaTrasBorrar = 1;
constexpr double kPausaCorta = 0.2;
constexpr int64_t kArchivoCorto = 100;

std::string DireccionNw(int64_t direccion) { return Right("0000" + Hex(direccion), 4); }

std::string FinTablaNw(int64_t direccion) { return "W" + DireccionNw(direccion) + "FFFFFFFFFF"; }

// Whether each line goes, decided before anything is sent: a sound line
// goes (to an NW clock as its bell-1 record and the end record after it),
// one that is not sound is left out.
struct PesoEventos {
  int64_t van = 0;
  int64_t omitidas = 0;
  int64_t eventos = 0;  // the events among those that go: an NW clock keeps only bell 1
};
PesoEventos Pesar(const ArchivoEventos& archivo, bool nw) {
  PesoEventos p;
  for (const LineaEvento& l : archivo.lineas) {
    if (l.defecto != DefectoLinea::Ninguno) {
      ++p.omitidas;
      continue;
    }
    ++p.van;
    if (!nw || LeerCamposEvento(l.registro).letra == "A") ++p.eventos;
  }
  return p;
}

class Envio {
 public:
  Envio(const ArchivoEventos& archivo, Modelo modelo, RitmoEventos ritmo, DestinoLista& destino, bool timbres)
      : archivo_(archivo), nw_(GuardaEventosEnMemoria(modelo)), ritmo_(ritmo), destino_(destino), timbres_(timbres) {}

  ResultadoEnvioEventos Enviar() {
    if (!nw_ && !Vaciar()) return resultado_;
    int64_t leidos = 0;
    size_t numero = 0;
    for (const LineaEvento& l : archivo_.lineas) {
      ++numero;
      if (destino_.Abortado()) return Fin(FinEnvioLista::Abortada);
      leidos += static_cast<int64_t>(l.registro.size()) + 2;
      destino_.Avance(leidos, archivo_.largo, resultado_.eventos);
      if (l.defecto != DefectoLinea::Ninguno) {
        destino_.Omitida(l.defecto, numero);
        continue;
      }
      if (ritmo_ == RitmoEventos::Repartido)
        destino_.Pausa(kSegundosRepartidos * static_cast<double>(l.registro.size()) /
                       static_cast<double>(archivo_.largo));
      if (!(nw_ ? EscribirNw(l.registro) : EnviarComando(l.registro))) return Fin(FinEnvioLista::SinAcuse);
      if (ritmo_ == RitmoEventos::Ahora && archivo_.largo < kArchivoCorto) destino_.Pausa(kPausaCorta);
    }
    if (nw_) return CerrarTablaNw();
    return resultado_;
  }

 private:
  // However the send stops, an NW clock's table is closed first where the
  // clock last heard; one that took nothing of the new table keeps the one
  // it had.
  ResultadoEnvioEventos& Fin(FinEnvioLista fin) {
    if (nw_ && resultado_.eventos == 0) ComprobarPrimero();
    else if (nw_) CerrarDondeOyo();
    resultado_.fin = fin;
    resultado_.tablaAbierta = abierta_;
    resultado_.tablaAnterior = nw_ && resultado_.eventos == 0 && !abierta_ && !finEnviado_;
    return resultado_;
  }

  // The clock's events cleared before the file's: false when the send ends.
  bool Vaciar() {
    const bool ahora = ritmo_ == RitmoEventos::Ahora;
    if (ahora) destino_.Pausa(kPausaAntesDeBorrar);
    if (destino_.Abortado()) {
      Fin(FinEnvioLista::Abortada);
      return false;
    }
    if (!destino_.Enviar(std::string(kBorrarEventos))) {
      Fin(FinEnvioLista::SinAcuse);
      return false;
    }
    if (ahora) destino_.Pausa(kPausaTrasBorrar);
    if (ahora && destino_.Abortado()) {
      Fin(FinEnvioLista::Abortada);
      return false;
    }
    return true;
  }

  // A bell-1 line into the table, then the end record after the last
  // record written, for every line once the clock took a bell of the new
  // table, so that the table always ends where the clock last heard. An end
  // record the clock did not take may be made good by the next one; the
  // send goes on. Before the clock took one, the table it has is left as it
  // is: a send that stops there leaves the clock its former bells. (A file
  // with no bell-1 line empties the table from its first line on.)
  bool EscribirNw(const std::string& linea) {
    if (LeerCamposEvento(linea).letra == "A") {
      // From here until an end record after it is taken, the table may run
      // on past this record into an older table's bells.
      abierta_ = true;
      finFallido_ = false;
      const std::string escritura = EscrituraEventoNw(direccion_, linea);
      if (resultado_.eventos == 0) primero_ = escritura;
      if (!destino_.Enviar(escritura)) return false;
      direccion_ += kRegistroEventoNw;
      ++resultado_.eventos;
    }
    if (resultado_.eventos > 0 || !timbres_) EnviarFinNw();
    return true;
  }

  void EnviarFinNw() {
    finTomado_ = destino_.Enviar(FinTablaNw(direccion_));
    finEnviado_ = true;
    if (finTomado_) abierta_ = false;
    // Not taken with every attempt the link gives it, and not for the
    // operator's Cancelar (which may have kept it from going at all).
    finFallido_ = !finTomado_ && !destino_.Abortado();
  }

  // The end record after the last record the clock acknowledged, once
  // more, when a bell may have gone past the last end record it took: a
  // send stopped by the operator's Cancelar or by a bell the clock did not
  // acknowledge (which it may have written all the same) leaves the table
  // ending where the clock last heard, not running on into older bells. An
  // end record that just failed every attempt is not tried again.
  void CerrarDondeOyo() {
    if (!abierta_ || finFallido_) return;
    if (destino_.EnviarCierre(FinTablaNw(direccion_))) abierta_ = false;
    finFallido_ = abierta_;
  }

  // The clock took no bell of the new table: it keeps the table it had,
  // unless the first bell it did not acknowledge was written all the same
  // (its memory shows it, or cannot be read): that bell then rings, and
  // the former table's after it.
  void ComprobarPrimero() {
    if (!abierta_) return;
    const std::optional<std::string> bloque = destino_.LeerMemoria(kTablaEventosNw);
    const std::string escrito = primero_.substr(5);
    if (bloque && bloque->size() >= escrito.size() && UCase(bloque->substr(0, escrito.size())) != UCase(escrito))
      abierta_ = false;
  }

  // The table ends after its last record, or the clock would read on into
  // the bells of an earlier, longer table: the last end record must have
  // been taken. A file with no bell-1 line gets one at the table's start:
  // the clock then has no bells, as the file says.
  ResultadoEnvioEventos& CerrarTablaNw() {
    if (!finEnviado_) {
      if (destino_.Abortado()) return Fin(FinEnvioLista::Abortada);
      EnviarFinNw();
    }
    if (finTomado_) return resultado_;
    return Fin(destino_.Abortado() ? FinEnvioLista::Abortada : FinEnvioLista::SinAcuse);
  }

  bool EnviarComando(const std::string& linea) {
    if (!destino_.Enviar("E" + linea)) return false;
    ++resultado_.eventos;
    return true;
  }

  const ArchivoEventos& archivo_;
  bool nw_;
  RitmoEventos ritmo_;
  DestinoLista& destino_;
  bool timbres_;  // the file holds a bell-1 line that goes
  int64_t direccion_ = kTablaEventosNw;
  std::string primero_;  // the write of the new table's first bell
  bool finEnviado_ = false;
  bool finTomado_ = false;
  bool abierta_ = false;
  bool finFallido_ = false;
  ResultadoEnvioEventos resultado_;
};

}  // namespace

bool GuardaEventosEnMemoria(Modelo modelo) { return Rasgos(modelo).nw; }

bool TomaEventos(Modelo modelo, double porcentajeCacheo) {
  return !GuardaEventosEnMemoria(modelo) || porcentajeCacheo == 0;
}

std::string VaciadoEventos(Modelo modelo) {
  return GuardaEventosEnMemoria(modelo) ? FinTablaNw(kTablaEventosNw) : std::string(kBorrarEventos);
}

ResultadoEnvioEventos EnviarEventosAlReloj(const ArchivoEventos& archivo, Modelo modelo, RitmoEventos ritmo,
                                           DestinoLista& destino, const MarcaEnvio& marca) {
  const PesoEventos peso = Pesar(archivo, GuardaEventosEnMemoria(modelo));
  if (!EnvioAdmitido(peso.van, peso.omitidas)) {
    size_t numero = 0;
    for (const LineaEvento& l : archivo.lineas) {
      ++numero;
      if (l.defecto != DefectoLinea::Ninguno) destino.Omitida(l.defecto, numero);
    }
    ResultadoEnvioEventos nada;
    nada.fin = FinEnvioLista::NadaEnviable;
    return nada;
  }
  MarcaDeEnvio pendiente(marca, EnvioLista::Eventos);
  pendiente.Anotar();
  ResultadoEnvioEventos r = Envio(archivo, modelo, ritmo, destino, peso.eventos > 0).Enviar();
  r.aEnviar = peso.eventos;
  if (r.fin == FinEnvioLista::Enviada) pendiente.Terminar();
  r.marca = pendiente.Estado();
  return r;
}

std::string EscrituraEventoNw(int64_t direccion, std::string_view linea) {
  const CamposEvento c = LeerCamposEvento(linea);
  const int64_t m = static_cast<int64_t>(Val(c.horas) * 60 + Val(c.minutos));
  const std::string duracion = Mid(c.codigo, 1, 1) == "F"
                                   ? c.codigo
                                   : Right("00" + Hex(static_cast<int64_t>(Val(c.codigo) * 2)), 2);
  return "W" + DireccionNw(direccion) + "41" + duracion + Right("00" + Hex(m % 256), 2) +
         Right("00" + Hex(m / 256), 2) + Right("0" + std::to_string(static_cast<int64_t>(Val(c.dia))), 2);
}

}  // namespace vw
