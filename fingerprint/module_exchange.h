#pragma once
// One exchange with a fingerprint module on a clock's open line: the packet
// goes out, and the reply the caller expects comes back or the exchange
// fails. It is a codec of the link's one exchange loop: a 15-byte reply is
// taken only when its sum is right and it carries the terminal id and the
// command asked (a reply of another module, or a late reply to an earlier
// command, is waited past without sending again); a reply with a bad sum
// makes the packet go again; silence does too, four sends in all (but for
// a packet the module must not take twice, sent once); a block
// of known length (an event record, a page of user ids, a template packet)
// is taken when all of it came within the wait. The wait is the command's:
// 15 s for the scans and the user list, 1 s for the rest, and a receive-only
// call takes the wait of the last command sent. Every block that crosses
// the line goes to the fingerprint traffic log while the monitor is on.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fingerprint/packet.h"
#include "link/exchange.h"
#include "link/link_context.h"
#include "link/traffic_monitor.h"

namespace vw::huella {

inline constexpr std::string_view kArchivoMonitorHuella = "HuellaMonitor.txt";
inline constexpr int kEnviosModulo = 4;  // one send and three resends

// "hh:nn:ss", " => " (sent) or " <= " (received), then each byte as a blank
// and two upper-case hex digits.
std::string LineaMonitorHuella(const FechaHora& cuando, std::string_view datos, int sentido);

// The fingerprint traffic log: a second sink of the link's traffic
// monitor, written only while the communication monitor is on. It holds
// biometric data: created readable by its owner only.
class MonitorHuella : public MonitorTrafico {
 public:
  MonitorHuella(const Entorno& entorno, bool activo) : entorno_(entorno), activo_(activo) {}
  bool Registrar(std::string_view datos, int sentido) override;
  std::string_view Archivo() const override { return kArchivoMonitorHuella; }

 private:
  const Entorno& entorno_;
  bool activo_;
};

// What a conversation with one module keeps between exchanges.
struct ConversacionModulo {
  int indice = 0;             // the clock record whose line carries the packets
  uint32_t DirSensor = 0;     // terminal id asked of every reply (its low 16 bits are sent)
  uint8_t UltimoComando = 0;  // the last command sent: the wait of a receive-only call
  // With `mirarLinea`, requests before which the line held bytes nobody
  // had asked for (an answer that came late, or twice) are counted; the
  // send drops them, and the count tells the caller the line gave reason
  // to doubt. Without it such bytes are left to the reply's codec.
  bool mirarLinea = false;
  int64_t lineaSucia = 0;
  // Before a packet goes (not before a wait alone): makes the line the
  // window's clock's (LineaDeModulo); a failure is the exchange's, and
  // nothing is sent. A line found dead under the packet (LineaCaida) is
  // made so once more and the packet sent again. None: the line is taken
  // as it is.
  std::function<ResultadoEnlace()> antesDeEnviar{};
};

// What the caller expects after the packet.
struct Esperado {
  enum class Tipo { Nada, Respuesta, Bloque } tipo = Tipo::Respuesta;
  std::size_t largo = kLargoPaquete;
  // The param the reply must carry: the reply to an event read names the
  // event (for the record behind it: the event it belongs to). None: any.
  std::optional<uint32_t> param;
  // Counts the replies to an event read waited past for naming another
  // event than `param` (null: not counted).
  int* otrosEventos = nullptr;
  static Esperado Nada() { return {Tipo::Nada, 0, {}}; }
  static Esperado Respuesta() { return {Tipo::Respuesta, kLargoPaquete, {}}; }
  static Esperado RespuestaDe(uint32_t param, int* otrosEventos = nullptr) {
    return {Tipo::Respuesta, kLargoPaquete, param, otrosEventos};
  }
  static Esperado Bloque(std::size_t n) { return {Tipo::Bloque, n, {}}; }
  // The record of event `param` (none: of the event the reply taken
  // answered), after its reply.
  static Esperado RegistroDe(std::optional<uint32_t> param, std::size_t n) { return {Tipo::Bloque, n, param}; }
};

struct RespuestaModulo {
  ResultadoEnlace resultado;       // RespuestaOk: the reply came (the module's verdict is its flag)
  std::optional<Paquete> paquete;  // a 15-byte reply's fields
  std::string bloque;              // the bytes of a block
  explicit operator bool() const { return resultado.RespuestaOk; }
  uint8_t Flag() const { return paquete ? paquete->flag : 0; }
};

// The codec of one expected reply: a 15-byte reply of this terminal to this
// command (and, for an event read, to this event) is taken, another
// module's, another command's or another event's is waited past, a wrong
// sum or silence sends again; a block is taken when it is whole.
//
// An event read's answer is its reply and the record behind it, and one
// may come twice (a request the terminal took twice, a line that brought
// the answer twice) or late: an answer for another event than the one
// asked is waited past whole, its record with it, and a reply come again
// where the record is waited for is not taken for the record. A record
// cannot be taken for such a reply: its month byte would be 0x3D. What a
// terminal sent twice is never taken for the next event. A record is taken
// only when none of its 17 bytes are a reply's: a record cut short with a
// reply run into it (an answer sent again right behind it) holds the
// reply's header (start byte, terminal id, command), whole or begun where
// the frame ends; it is refused, and the event asked again.
Codec CodecPaquete(const ConversacionModulo& c, uint8_t comando, Esperado esperado);

// Sends the packet (and its data part) and waits for what is expected, at
// most `envios` sends.
RespuestaModulo PedirAlModulo(Enlace& e, ConversacionModulo& c, uint8_t comando, uint32_t param, uint32_t size,
                              uint8_t flag, std::string_view adicional, Esperado esperado,
                              const Cancelacion& cancelar, int envios = kEnviosModulo);
// Sends a packet the module must not take twice (a template upload: each
// one it takes is stored again). It goes once, and its reply is waited for
// as long as the four sends of another request would wait, all told; a
// reply that comes with a wrong sum is not asked for again. A failure
// leaves it unknown whether the module did it: the caller asks the module.
// A request the caller would rather not send twice (a resend would only
// bring more answers for the line to carry) goes so too.
RespuestaModulo PedirUnaVezAlModulo(Enlace& e, ConversacionModulo& c, uint8_t comando, uint32_t param,
                                    uint32_t size, uint8_t flag, std::string_view adicional,
                                    const Cancelacion& cancelar);
// Sends nothing: waits for the next reply or block (once, with the wait of
// the last command sent).
RespuestaModulo EsperarDelModulo(Enlace& e, ConversacionModulo& c, Esperado esperado, const Cancelacion& cancelar);

}  // namespace vw::huella
