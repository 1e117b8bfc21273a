#pragma once
// One simulated clock: its identification and status, its memory map, the
// punches it holds and everything the PC sends it. It answers one command
// text at a time; framing, acknowledgements and faults of the line are the
// line's business (line.h).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/date_time.h"
#include "platform/time_source.h"
#include "tools/clocksim/memory.h"
#include "tools/clocksim/models.h"
#include "tools/clocksim/punch.h"
#include "tools/clocksim/punch_generator.h"
#include "tools/clocksim/punch_ring.h"
#include "tools/fingersim/module.h"
#include "tools/fingersim/older_module.h"

namespace vw::sim {

// Faults the clock and its line show on demand. Counters are "the next k":
// each use takes one off; -1 in `silencio` keeps the clock mute.
struct FallasReloj {
  int nak = 0;               // NAK the next k frames without doing them
  // ... counted from the reply to the first frame whose text is this
  // (empty: from now), as a clock that refuses what follows it (a list
  // refused partway).
  std::string nakDesde;
  // Every frame whose text is this gets a NAK and is not done, however
  // often it comes: a command the clock will not take.
  std::string rechaza;
  int silencio = 0;          // no reply at all to the next k frames
  // ... counted from the reply to the first frame whose text is this
  // (empty: from now), as a clock whose line goes quiet right after it.
  std::string silencioDesde;
  int ackTardio = 0;         // the next k ACKs leave late
  int64_t demoraAckMs = 5000;
  // A slow clock: every reply leaves this long after what it answers came
  // in (the ACK or NAK of a frame with its answer, and each record of a
  // transfer after the PC's ACK or NAK); 0 answers at once.
  int64_t demoraRespuestaMs = 0;
  // A clock that slows down for a while: from the reply to the first frame
  // whose text is `demorasDesde` (empty: the next reply) on, its replies
  // leave these delays late, one each, in turn; then it answers with
  // `demoraRespuestaMs` again. Its replies keep their order: a later one
  // never leaves before an earlier one.
  std::string demorasDesde;
  std::vector<int64_t> demoras;
  int bccErroneo = 0;        // the next k answer frames with a wrong check character
  int etxAdelantado = 0;     // the next k answer frames with ETX one place early
  int respuestaCorta = 0;    // the next k answer frames cut short
  int bytesFaltantes = 3;    //   by this many bytes
  int cortarConexion = 0;    // the next k frames drop the TCP connection unanswered
  int remitenteAjeno = 0;    // the next k replies leave from another UDP port
  int cortarFlujoTras = -1;  // the next record stream stops after this many records
  // Every record stream sends this many records more than the status
  // announced (the last one again), as a clock that took a command twice.
  int registrosDeMas = 0;
  // The status answer reports a memory fault ("2"); an NW clock shows it in
  // its identification (letter 2 not "O", letters 3-4 the kind).
  bool errorMemoria = false;
  std::string tipoErrorNw = "01";  // 01 pointers, 02 messages, 03 COMM parameters
  bool sinEstado = false;     // no reply at all to the status command "B"
  // A frame split in two: from the reply to the first frame whose text is
  // `partidaDesde` (empty: from now) on, the answer frames counted in
  // `tramasPartidas` (ascending; 1 is the first from then, a frame sent
  // again after a NAK counts too) send their first `bytesPartida` bytes in
  // time and the rest `demoraPartidaMs` later. Replies keep their order.
  std::string partidaDesde;
  std::vector<int> tramasPartidas;
  int bytesPartida = 5;
  int64_t demoraPartidaMs = 0;
  int tramasContadas = 0;     // answer frames counted towards `tramasPartidas`
  // A lossy line: one frame in `perdidaUnaEn` on average is lost, the PC's
  // (a command frame, an ACK or a NAK) and the clock's (its ACK or NAK, an
  // answer frame) alike, drawn from a generator seeded with `semillaPerdida`
  // (0 keeps the line whole).
  int perdidaUnaEn = 0;
  uint64_t semillaPerdida = 1;
  // Frames lost by number: from the reply to the first frame whose text is
  // `perderDesde` (empty: from now) on, the frames that cross the line,
  // the clock's and the PC's in the order the clock sends or takes them (1
  // the first), are lost when their number is in `perderNumeros`
  // (ascending). From a transfer's "0": 1 is the ACK of "0", 2 the first
  // record, 3 the PC's ACK of it, 4 the second record, and so on.
  std::string perderDesde;
  std::vector<int> perderNumeros;
  int perderContadas = 0;
  // A frame sent twice: from the reply to the first frame whose text is
  // `doblesDesde` (empty: from now) on, the answer frames counted in
  // `tramasDobles` (ascending; 1 is the first from then) leave twice, the
  // copy right behind the frame, as a line or a clock that repeats itself.
  std::string doblesDesde;
  std::vector<int> tramasDobles;
  int doblesContadas = 0;
  // The copy leaves this much after the frame instead (0: right behind it),
  // as a network that delivers a frame twice: the clock's later answers do
  // not wait for it.
  int64_t demoraCopiaMs = 0;
  // The status answer's count field shows this text (four characters)
  // instead of the records held: "9e99" or "abcd" for a count that is no
  // number, "0020" for one lower than what the clock holds. The clock still
  // sends and erases what it holds.
  std::string cuentaEstado;
  // The erase "2" takes every punch the clock holds, those it did not
  // announce too.
  bool borraTodo = false;
  // The erase "2" takes only the punches the clock knows went: those whose
  // record in the last transfer, or whose every ring byte read from memory
  // since the last erase, the PC acknowledged, from the first on.
  bool borraAcusadas = false;
  // The status answer right after an erase shows this text (four
  // characters) as its count instead of the records held (one answer per
  // erase).
  std::string cuentaTrasBorrado;
  // The next N erase frames ("2") are lost on their way to the clock: it
  // never sees them, erases nothing and answers nothing.
  int borradosPerdidos = 0;
  // A card read at the clock at a chosen moment of a session: right after
  // the clock answers the first frame whose text is `ficharTras`, a punch
  // of `tarjetaFichada` (0: the card and code of its last punch, a real
  // double punch) is made at the clock's time, with a code the model holds.
  // Once. A card the clock cannot hold is refused when the clock is added.
  std::string ficharTras;
  uint64_t tarjetaFichada = 0;
  int ficharVez = 1;  // after the ficharVez-th frame whose text is `ficharTras`
  // That many punches at once, of `tarjetaFichada` and the cards after it,
  // all at the clock's time: a clock that stamps faster than any clock can.
  int fichadasJuntas = 1;
  // The time the clock's identification gives lags this far (seconds)
  // behind its own, as a module's copy of the clock's time taken a while
  // before.
  int64_t horaDadaAtrasada = 0;
  // VORN, VRN8: right after the clock answers the first frame whose text is
  // `reubicarTras`, its ring is laid out again from `inicioReubicado`
  // (0xB000 or 0xD000; 0: the other one), the punches it holds from
  // `punteroReubicado` on (none: the ring's start), as RelojSimulado::
  // ReubicarAnillo does. Once.
  std::string reubicarTras;
  uint32_t inicioReubicado = 0;
  std::optional<uint32_t> punteroReubicado;
  // The clock restarts, once, `demoraReinicioMs` after it answers the
  // first frame whose text is `reiniciarTras` and what it sent has left
  // (RelojSimulado::Reiniciar): on a TCP line its connection drops.
  std::string reiniciarTras;
  int64_t demoraReinicioMs = 0;
  // The clock restarts under a packet it relays to its older
  // fingerprint module: the `reinicioPaqueteVez`-th packet of opcode
  // `reiniciarBajoPaquete` (0: none). As `bajoPaquete` says, the restart
  // loses the packet on its way (the module never sees it), or comes once
  // the module took it and did it, before its answer leaves, or once its
  // acknowledgement has left, before its response. It restarts so under
  // `reiniciosBajoPaquete` packets of that opcode in a row, from that one.
  uint16_t reiniciarBajoPaquete = 0;
  int reinicioPaqueteVez = 1;
  int reiniciosBajoPaquete = 1;
  enum class ReinicioBajoPaquete { Perdido, Hecho, Acusado } bajoPaquete = ReinicioBajoPaquete::Hecho;
  // KORA, KORAXL, VORN, VRN8: right after the clock answers the first frame
  // whose text is `borrarMemoriaTras`, its punch memory is cleared, as a
  // memory reset leaves it: the ring's memory all zeros, its pointers at
  // the ring's start, every punch it held lost. Once.
  std::string borrarMemoriaTras;

  bool operator==(const FallasReloj&) const = default;
};

struct ConfiguracionReloj {
  Modelo modelo = Modelo::Kora;
  std::string serie = "00001";    // five digits: the clock's address
  std::string identificacion;     // first two letters of "A"; empty: the model's
  // Reached through an Ethernet module: answers at 99999 too, and the module
  // shows the clock's identification, status and serial in its own memory.
  bool detrasDeModulo = false;
  std::string serieEnModulo;      // serial the module holds at 0x1FE0; empty: serie
  // KORA, KORAXL, VORN, VRN8: the display text of the parameter block (20
  // characters from byte 0x50, blanks after a shorter text); empty: the
  // factory's block. What tells two clocks' blocks apart.
  std::string textoDisplay;
  // The five characters its answer to "A" ends with, when not its serial: a
  // faulty clock, or a device that is no clock (any bytes).
  std::string serieEnIdentificacion;
  PedidoFichadas fichadas;        // punches made up at the start
  bool anilloAlto = false;        // VORN, VRN8: punch ring at 0xD000, not 0xB000
  // VORN, VRN8: punches fill the ring to its last record when its transmit
  // pointer is at the ring's start (the end pointer then stays at the top,
  // 0xFFF0); elsewhere one record stays free, as an end pointer that came
  // round to the transmit pointer would show an empty ring.
  bool anilloEntero = false;
  // KORA, KORAXL, VORN, VRN8: the ring has been written round before: its
  // memory holds, from the ring's start to its top, the records of an
  // earlier round of made-up punches (a year and more before, erased
  // since); the punches it holds are written over them from the transmit
  // pointer, as a clock writes its ring.
  bool anilloUsado = false;
  // Where the punches held at the start begin in the ring (the transmit
  // pointer); lets a test put them across the ring's end.
  std::optional<uint32_t> punteroTransmision;
  std::optional<FechaHora> hora;           // the clock's time at the start
  int64_t adelantoSegundos = 0;            // without `hora`: the clock this far ahead of the PC
  std::optional<FechaHora> ultimoBorrado;  // last erase at the start
  FallasReloj fallasIniciales;
  // Fingerprint modules. An MH terminal's own module (one; its terminal id
  // is the serial's value unless given, and the punches made up at the start
  // become its events, code 39); a VORN clock's sensors 1 and 2, reached
  // while the clock relays its line to them (memory writes at 0x8700).
  std::vector<ConfiguracionModulo> modulos;
  // A VORN clock's sensors whose modules are of the older generation
  // (instead of `modulos`), reached the same way.
  std::vector<ConfiguracionModuloAnterior> sensoresAnteriores;
};

enum class Contestacion {
  Ack,
  AckTardio,
  Nak,             // a NAK fault: the command was not done
  NakBccErroneo,   // the frame's check character was wrong
  NakRechazado,    // the clock does not take the command (unknown or invalid)
  Silencio,
  ConexionCortada,
  Perdida,         // the frame was lost on a lossy line: the clock never saw it
};
std::string_view NombreContestacion(Contestacion c);

struct ComandoRecibido {
  std::string texto;
  Contestacion contestacion = Contestacion::Ack;
};

struct PuestaEnHora {
  FechaHora fecha;
  int diaSemana = 0;  // as sent: 0 Sunday ... 6 Saturday
};

// A copy of what a clock holds and was told, for inspection.
struct DatosReloj {
  std::string serie;
  Modelo modelo = Modelo::Kora;
  std::string identificacion;  // the 15 characters it answers to "A" now
  bool detrasDeModulo = false;
  FechaHora hora;              // the clock's time now
  std::vector<Fichada> fichadas;  // punches still held, oldest first
  std::vector<ComandoRecibido> comandos;  // the latest kMaximoComandosGuardados
  size_t comandosTotales = 0;
  int borrados = 0;            // erases done (command "2" or the NW pointer write)
  size_t fichadasBorradas = 0;
  size_t fichadasPerdidas = 0; // punches dropped by a pointer reset
  FechaHora ultimoBorrado;
  std::vector<PuestaEnHora> puestasEnHora;
  FallasReloj fallas;
  // What the session sent. Card tables: "SUS", "HAB" and "T0" to "T8"; an
  // NW clock's enabled list is read back from its memory into "HAB".
  std::map<std::string, std::vector<std::string>> tarjetas;
  std::vector<std::string> eventos;
  std::map<int, std::string> menus;
  std::vector<std::string> mensajes = std::vector<std::string>(15);
  std::vector<std::string> asignacionesMensaje;  // card field and message number
  std::vector<std::string> horarios;             // "HL" contents, schedule and day first
  std::vector<std::string> horariosPorTarjeta;   // "HT" contents
  std::vector<std::string> empleados;            // 74-character records
  std::map<int, std::string> ticket;
  int cacheo = 0;
  int tiempoMinimo = 0;
  int rehabilitaciones = 0;      // "b"
  int parametrosPorDefecto = 0;  // "Z"
};

inline constexpr size_t kMaximoComandosGuardados = 20000;
// Most records a status answer can announce (four digits).
inline constexpr size_t kMaximoRegistros = 9999;
// Entries of one card table, events, schedules and employees a clock keeps.
inline constexpr size_t kMaximoTabla = 10000;
inline constexpr size_t kMaximoEventos = 64;

// What the clock does with one command.
struct Atencion {
  bool aceptado = false;             // ACK; otherwise NAK
  std::optional<std::string> datos;  // data of the answer frame, when one follows
  bool flujo = false;                // more record frames follow, one per ACK
};

class RelojSimulado {
 public:
  RelojSimulado(const ConfiguracionReloj& c, FuenteTiempo& tiempo);

  const std::string& Serie() const { return serie_; }
  Modelo ModeloReloj() const { return modelo_; }
  bool DetrasDeModulo() const { return detrasDeModulo_; }
  bool AtiendeDireccion(std::string_view direccion) const;

  // Does one command (the text of a frame addressed to this clock).
  Atencion Atender(std::string_view texto);
  // The next record frame of a transfer started with "0", after the PC's ACK.
  std::optional<std::string> SiguienteRegistro();
  // The PC answered the last record of a transfer or gave up on it.
  void TerminarFlujo();
  // The PC's ACK of the answer frame just sent came: the record of a
  // transfer, or a memory read, is known to have gone.
  void RespuestaAcusada(bool flujo);
  void Registrar(std::string_view texto, Contestacion c);

  FallasReloj& Fallas() { return fallas_; }
  // From now on it answers "A" with these first two letters: another model
  // put in its place at the same number, as far as its identification
  // tells (its memory and records stay its own).
  void CambiarIdentificacion(std::string letras) { identificacion_ = std::move(letras); }
  // Starts again, as after a power cut: it no longer relays its line to a
  // sensor (its memory at 0x8700 reads so) and a transfer in course is
  // dropped; its memory, punches, lists and modules stay.
  void Reiniciar();
  // It answered the frame after which it is to restart (FallasReloj::
  // reiniciarTras): true once, and the request is taken.
  bool TomarReinicio() { return std::exchange(reinicioPedido_, false); }
  // The packet of `opcode` it is about to relay to its older module is the
  // one it restarts under (FallasReloj::reiniciarBajoPaquete): how, once;
  // nothing for any other.
  std::optional<FallasReloj::ReinicioBajoPaquete> ReinicioBajoPaquete(uint16_t opcode);

  // Punches appear as a card is read at the clock. False when the memory is
  // full, the code is not one the model keeps, or the card is too long.
  bool AgregarFichada(const Fichada& f);
  size_t AgregarFichadas(const std::vector<Fichada>& fichadas);
  const std::vector<Fichada>& Fichadas() const { return fichadas_; }

  // Memory as a read command would see it now.
  std::string LeerMemoria(uint32_t direccion, size_t largo);
  // Sets memory as a technician would; dynamic areas are drawn again later.
  void EscribirMemoria(uint32_t direccion, std::string_view bytes);
  // VORN, VRN8: the ring laid out again from `inicio` (0xB000 or 0xD000,
  // which the information block then says), the punches it holds written
  // from `puntero` on (the ring's start when none), as a reconfiguration
  // leaves it: the memory keeps what it held elsewhere. False (nothing
  // changed) for another model, another start, or a pointer off its ring.
  bool ReubicarAnillo(uint32_t inicio, std::optional<uint32_t> puntero = std::nullopt);
  // KORA, KORAXL, VORN, VRN8: the punch memory cleared (FallasReloj::
  // borrarMemoriaTras). False (nothing changed) for another model.
  bool BorrarMemoriaDeFichadas();

  FechaHora Hora() const;
  DatosReloj Datos();

  // The module the clock's line reaches now: an MH terminal's own, or the
  // sensor a VORN clock relays to; none otherwise.
  ModuloSimulado* ModuloActivo();
  // Module i (0: sensor 1, or the MH terminal's), none when absent.
  ModuloSimulado* Modulo(size_t i);
  int Relevo() const { return relevo_; }  // 0 none, 1 or 2 the sensor
  // The same for the sensors of the older generation.
  ModuloAnteriorSimulado* ModuloAnteriorActivo();
  ModuloAnteriorSimulado* ModuloAnterior(size_t i);

 private:
  // Commands (clock.cpp, clock_lists.cpp).
  Atencion AtenderComando(std::string_view texto);
  std::string Identificacion() const;
  std::string Estado();
  Atencion LeerBloqueMemoria(std::string_view texto);
  Atencion EscribirBloqueMemoria(std::string_view texto);
  Atencion IniciarFlujo();
  Atencion Borrar();
  Atencion PonerEnHora(std::string_view texto);
  Atencion ComandoDeLista(std::string_view texto);
  Atencion Tarjeta(const std::string& tabla, std::string_view tarjeta);

  // Memory map (clock_memory.cpp).
  void InicializarMemoria(bool anilloAlto);
  void ParametrosPorDefecto();
  void FijarTextoDisplay(std::string_view texto);
  void ActualizarMemoria();
  void DibujarHora();
  void DibujarAnillo();
  // The ring's records for `fichadas`, from the transmit pointer on.
  AnilloEscrito AnilloDe(const std::vector<Fichada>& fichadas) const;
  // ConfiguracionReloj::anilloUsado: an earlier round's records over the
  // whole ring.
  void EscribirRondaAnterior();
  void DibujarAreaModulo(std::string& bytes, uint32_t direccion);
  void ConfirmarBloqueNw();
  void NotarEscritura(uint32_t direccion, size_t largo);
  bool TieneAnillo() const { return finAnillo_ > inicioAnillo_; }
  uint32_t DireccionEnAnillo(size_t desplazamiento) const;
  size_t DistanciaEnAnillo(uint32_t desde, uint32_t hasta) const;
  void QuitarFichadas(size_t cuantas);
  size_t RegistrosTotales() const;
  std::vector<std::string> TarjetasNwEnMemoria() const;

  FuenteTiempo& tiempo_;
  Modelo modelo_;
  std::string serie_;
  std::string identificacion_;  // two letters
  FormatoTarjeta formato_;
  bool detrasDeModulo_;
  std::string serieEnModulo_;
  std::string serieEnIdentificacion_;  // five characters
  int64_t desfaseSegundos_ = 0;  // clock time minus the time source's

  std::vector<Fichada> fichadas_;
  std::optional<size_t> anunciadas_;  // records announced since the last erase
  bool trasBorrado_ = false;          // no status answered since the last erase
  // What the PC acknowledged since the last erase: records of the last
  // transfer (the first ones), and memory reads (their addresses).
  std::optional<size_t> registrosAcusados_;
  std::optional<uint32_t> lecturaSinAcuse_;
  std::set<uint32_t> lecturasAcusadas_;
  // Punches an erase takes, as the erase faults say.
  size_t FichadasPorBorrar(size_t anunciadas) const;

  MemoriaDispersa memoria_;
  uint32_t inicioAnillo_ = 0;  // records live in [inicioAnillo_, finAnillo_)
  uint32_t finAnillo_ = 0;
  bool anilloEntero_ = false;  // filled to its last record from the ring's start
  uint32_t punteroTransmision_ = 0;
  uint32_t punteroFin_ = 0;
  uint32_t finLeidoNw_ = 0;  // end pointer as the PC last read it (NW)
  AnilloEscrito anillo_;
  bool anilloSucio_ = true;
  bool bloqueNwPendiente_ = false;
  uint8_t mensajesNwEscritos_ = 0;  // one bit per 8-byte display text rewritten

  std::vector<std::string> flujo_;  // record frames of the transfer in course
  size_t flujoEnviados_ = 0;

  std::vector<std::unique_ptr<ModuloSimulado>> modulos_;
  std::vector<std::unique_ptr<ModuloAnteriorSimulado>> anteriores_;
  int relevo_ = 0;
  bool reinicioPedido_ = false;

  FallasReloj fallas_;
  std::deque<ComandoRecibido> comandos_;
  size_t comandosTotales_ = 0;
  DatosReloj datos_;  // the lists and counters; punches and memory live above
};

}  // namespace vw::sim
