#pragma once
// What the administration window does with a module, each as one call over
// the module exchange: parameters, the terminal id, the user list, the
// scans of an enrolment and a verification, template download, upload and
// commit, deletions. Every loop is bounded: a module that stops answering
// ends the operation with a failure the window shows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fingerprint/module_exchange.h"
#include "fingerprint/module_parameters.h"

namespace vw::huella {

inline constexpr std::size_t kMaximoUsuariosLista = 12000;
// A download that gets replies but no usable block, and an upload whose
// record keeps being refused, give up after this many tries of one template.
inline constexpr int kReintentosTemplate = 5;
// What the module holds of a person is read after an upload it left
// unanswered; the read gives up after this many tries of one template.
inline constexpr int kFallasComprobacion = 2;
// Scan replies awaited at the most in one dialogue (each within its 15 s).
inline constexpr int kRespuestasEscaneo = 12;
// The first identifier the disk-template check may borrow: above every
// person's (1 to 2000000000), so no real user is ever touched.
inline constexpr uint32_t kPrimerIdTemporal = 2000000001u;

struct UsuarioModulo {
  uint32_t id = 0;
  int templates = 0;
};

struct ListaModulo {
  bool leida = false;            // every page came
  std::vector<UsuarioModulo> usuarios;  // in the module's order
  int templates = 0;             // ids listed
  bool completa = true;          // false: more distinct ids than the list holds
};

// What one scan dialogue ended in.
enum class FinEscaneo {
  Hecho,       // enrolment: two placements accepted; verification: a verdict
  Fallido,     // enrolment refused (0x63, 0x6B, 0x6C, 0x6D)
  Lleno,       // 0x72
  SinRespuesta,
};
struct ResultadoEscaneo {
  FinEscaneo fin = FinEscaneo::SinRespuesta;
  uint8_t bandera = 0;   // the last reply's flag
  int calidad = 0;       // enrolment: the low byte of the last reply's size
  ResultadoEnlace enlace;
};

// The notice over the hand picture during a scan.
enum class AvisoEscaneo { PongaElDedo, SaqueElDedo, Oculto };

// How an upload of templates (or of one) ended.
enum class FinSubida {
  Completa,      // every record stored
  Lleno,         // the module has no room (0x72)
  Rechazada,     // a record refused with another flag, every try
  SinRespuesta,  // the module stopped answering (or the operator cancelled)
  Parada,        // "Parar"
  // Read back (after an upload left unanswered, or once the module
  // answered every upload), the module holds of the person something else
  // than each record it was said to store, once.
  Discordante,
};
struct ResultadoSubida {
  int guardados = 0;  // records stored, the first ones
  FinSubida fin = FinSubida::Completa;
  // The module may hold more of the person than the records stored: an
  // upload went unanswered, or the module's answers were not checked
  // against what it holds, and what it holds could not be read; or it
  // holds something else than what was sent.
  bool dudosa = false;
};

// How a delete of one user ended.
enum class FinBorrado {
  Confirmado,    // done (0x61), or the module holds no such user (0x69)
  Rechazado,     // answered with another flag: the user may still be there
  SinRespuesta,  // the module did not answer (or the operator cancelled)
};

class OperacionesModulo {
 public:
  OperacionesModulo(Enlace& e, const Cancelacion& cancelar) : e_(e), cancelar_(cancelar) {}

  ConversacionModulo& Conversacion() { return c_; }
  void Equipo(int indice) { c_.indice = indice; }
  void Terminal(uint32_t dir) { c_.DirSensor = dir; }
  uint32_t Terminal() const { return c_.DirSensor; }
  // The failure of the last exchange that failed, and how many failed
  // (the operator's cancel apart) since the conversation began.
  const ResultadoEnlace& UltimoFallo() const { return ultimoFallo_; }
  int Fallos() const { return fallos_; }

  std::optional<uint32_t> LeerParametro(int id);
  // Writes one parameter. Writing the terminal id (109) makes it the id
  // the next packets carry, once the module confirmed it.
  bool PonerParametro(int id, uint32_t valor);
  // Reads the 13 parameters in their order; false (table untouched) when
  // the first read gets no answer. A later read that fails keeps the row's
  // value as the table held it.
  bool TraerParametrosSensor(std::vector<FilaParametro>& tabla);
  bool Preset(const std::vector<FilaParametro>& preset);
  // Writes the table as "Send Module Config" does, then command 0x02.
  bool EnviarParametros(const std::vector<FilaParametro>& tabla);
  // The terminal id the module answers with (command 0x85).
  std::optional<uint32_t> LeerDireccionSensor();

  ListaModulo LeerUsuariosDelSensor(const std::function<void(int)>& progreso = {});
  // Every template of the id; true only when the module confirmed it.
  bool EliminarHuella(uint32_t id) { return BorrarUsuario(id) == FinBorrado::Confirmado; }
  FinBorrado BorrarUsuario(uint32_t id);
  bool BorrarTodas();

  // Enrolment (0x05) or verification (0x08) of an id, from the first
  // request to the result, the notice following the replies.
  ResultadoEscaneo Escanear(uint8_t comando, uint32_t id, const std::function<void(AvisoEscaneo)>& aviso = {});
  bool Descartar();       // 0x24
  bool CerrarEnrolamiento();  // 0xD0
  bool FijarEnrolamiento();   // 0x23

  // Every template of the id (384 bytes and LF each), in the module's
  // order; nothing when the download failed (`fallas` tries of one
  // template in a row). `parar` is read after each template.
  std::optional<std::string> BajarTemplate(uint32_t id, const bool* parar = nullptr,
                                           const std::function<void()>& porTemplate = {},
                                           int fallas = kReintentosTemplate);
  // The older download (0x14); id 0: the template enrolled last.
  std::string BajarTemplateOld(uint32_t id);
  // Stores one record under an id the module holds nothing of.
  bool EnrolarByTemplate(uint32_t id, std::string_view registro);
  // Uploads every record under an id the module holds nothing of (its
  // holder deletes it first). An upload is never sent twice blindly: the
  // module would store it twice. One left unanswered is looked for in what
  // the module holds of the id: stored, the upload goes on; not there, it
  // goes again. A refused record goes again too, up to kReintentosTemplate
  // tries, or until `parar`; a full or silent module ends the upload at
  // once. Once the module answered them, what it holds of the id is read
  // back: an answer does not name the upload it answers, and one come
  // twice is taken for a later upload's. Holding anything else than each
  // record it was said to store, once, the upload is Discordante.
  ResultadoSubida EnrolarIde(uint32_t id, std::string_view templates, const bool* parar = nullptr,
                             const std::function<void()>& porTemplate = {});
  // An id above the persons' range the module does not hold.
  std::optional<uint32_t> IdTemporalLibre();

 private:
  RespuestaModulo Pedir(uint8_t comando, uint32_t param, uint32_t size, uint8_t flag, Esperado esperado,
                        std::string_view adicional = {});
  RespuestaModulo Esperar(Esperado esperado);
  RespuestaModulo Anotar(RespuestaModulo r);
  // One record, after `previos` (what the module holds of the id).
  struct SubidaDeRegistro {
    FinSubida fin = FinSubida::Completa;  // Completa when stored
    bool dudosa = false;                  // the module may hold it all the same
    RespuestaModulo sinRespuesta;         // the upload unanswered, found not stored
  };
  SubidaDeRegistro SubirTemplate(uint32_t id, std::string_view registro, std::string_view previos);

  Enlace& e_;
  const Cancelacion& cancelar_;
  ConversacionModulo c_;
  ResultadoEnlace ultimoFallo_;
  int fallos_ = 0;
};

}  // namespace vw::huella
