#pragma once
// One simulated fingerprint module of the older generation, written from
// the module's side of its packet protocol: it takes the PC's packets (a
// 16-byte header with its check word, the data with theirs), acknowledges
// each with a transport status, answers the command with a response packet
// and takes the PC's acknowledge of it. It holds persons (their data block
// and a template per finger), its configuration block and the LED states it
// was told; the fingers placed on its sensor are scripted, and faults are
// injected: silence, a response cut short, a response with a wrong header
// or data check word, a busy status, a reply to another command first, a
// failed read of one person of the list, an unanswered read of one
// person's record, or of every person while the rest is answered.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/fingersim/module.h"  // SalidaModulo

namespace vw::sim {

inline constexpr size_t kLargoTemplateAnterior = 300;
inline constexpr size_t kMaximoPersonasAnterior = 65000;
inline constexpr size_t kMaximoRegistrosAnterior = 20000;  // packets, acknowledges and LEDs kept for inspection

// How a read of the person list that is made to fail comes back.
enum class FallaListado : uint8_t {
  DatosErroneos,  // the person's data, with a wrong data check word
  Ausente,        // result C4010006, as if nobody came after the id asked
  Rechazado,      // result C6000010: the module refuses the read
};

// Faults on demand; each counter is "the next k".
struct FallasModuloAnterior {
  int silencio = 0;   // packets left unanswered, acknowledge and response (-1: never answers)
  int cortado = 0;    // responses cut short
  int cabecera = 0;   // responses with a wrong header check word
  int datos = 0;      // responses with a wrong data check word
  int ocupado = 0;    // commands acknowledged with status 0003 ("Modulo ocupado") and not done
  int ajena = 0;      // responses preceded by a reply to another command
  // A read of the person list (1412, mode 1) that would give person
  // `listadoPersona` fails the next `listadoVeces` times it comes, as
  // `listadoFalla` says.
  uint16_t listadoPersona = 0;
  int listadoVeces = 0;
  FallaListado listadoFalla = FallaListado::DatosErroneos;
  // A read of person `silencioPersona`'s record (1412, mode 0) is left
  // unanswered, acknowledge and response, the next `silencioPersonaVeces`
  // times it comes.
  uint16_t silencioPersona = 0;
  int silencioPersonaVeces = 0;
  // Every read of a person (1412, either mode) is left unanswered the next
  // `silencioLecturas` times one comes (-1: always); the other commands
  // are answered.
  int silencioLecturas = 0;
  // The next `repetida` responses (-1: every one) come twice, the copy
  // `demoraRepetidaMs` after the response, as on a line that delivers a
  // frame twice.
  int repetida = 0;
  int64_t demoraRepetidaMs = 0;
  bool operator==(const FallasModuloAnterior&) const = default;
};

// One person on the module: its data block (id, fields) and one template
// per finger.
struct PersonaAnterior {
  std::string datos;                        // the `DatosPersona` block as stored
  std::map<uint16_t, std::string> huellas;  // finger 0..9 -> template
  bool operator==(const PersonaAnterior&) const = default;
};

// A finger placed on the sensor: a person's finger (it matches when the
// module holds that template), an unknown finger (no person), or a forced
// result code instead of the module's own verdict.
struct DedoAnterior {
  std::optional<uint16_t> persona;
  uint16_t dedo = 0;
  std::optional<uint32_t> resultado;  // e.g. 0xC680000F: the enrolment refused
};

struct ConfiguracionModuloAnterior {
  std::map<uint16_t, PersonaAnterior> personas;
  std::string clave = "QV-0451";       // the configuration password, up to 16 characters
  uint32_t memoria = 262144;           // flash bytes for persons
  int colocaciones = 2;                // placements an enrolment asks for
  FallasModuloAnterior fallasIniciales;
  std::vector<DedoAnterior> dedos;     // scripted placements, in order
};

// A person's data block made up here: the id and its fields.
std::string DatosPersonaDe(uint16_t id, const std::vector<std::string>& campos);
// Persons 1..n, each named "NOMBRE<i>" "APELLIDO<i>", with 1 to 2 fingers.
std::map<uint16_t, PersonaAnterior> PersonasDePrueba(int n);
std::string TemplateAnterior(uint32_t semilla);

struct LedAnterior {
  uint16_t led = 0, modo = 0, color = 0;
  bool operator==(const LedAnterior&) const = default;
};

struct PaqueteModuloAnterior {
  uint16_t opcode = 0;
  std::string datos;
  bool cabeceraCorrecta = true;
  bool datosCorrectos = true;
};

struct DatosModuloAnterior {
  std::map<uint16_t, PersonaAnterior> personas;
  std::string configuracion;            // the block as the module holds it
  std::vector<LedAnterior> leds;         // LED commands, in order
  std::vector<PaqueteModuloAnterior> paquetes;  // commands received (acknowledges apart)
  std::vector<uint16_t> acuses;          // status of each acknowledge the PC sent
  FallasModuloAnterior fallas;
};

class ModuloAnteriorSimulado {
 public:
  explicit ModuloAnteriorSimulado(const ConfiguracionModuloAnterior& c);

  // The whole length of the packet that begins with `parcial`, as far as
  // its first 8 bytes tell (8 until they are in).
  static size_t LargoPaquete(std::string_view parcial);
  // One whole packet from the PC: what goes back.
  std::vector<SalidaModulo> Recibir(std::string_view paquete);

  FallasModuloAnterior& Fallas() { return fallas_; }
  void Colocar(const DedoAnterior& d) { dedos_.push_back(d); }
  DatosModuloAnterior Datos() const;

 private:
  struct Respuesta {
    uint16_t opcode = 0;
    std::string datos;
  };
  Respuesta Atender(uint16_t opcode, std::string_view datos);
  // Whether this request is the list read a fault is set on (and counts it).
  bool ListadoFallido(uint16_t opcode, std::string_view datos);
  // Whether this request is the person read left unanswered (and counts it).
  bool LecturaSilenciada(uint16_t opcode, std::string_view datos);
  Respuesta Resultado(uint32_t codigo) const;
  Respuesta Enrolar(uint16_t opcode, std::string_view datos);
  Respuesta Identificar(std::optional<uint16_t> persona);
  Respuesta LeerPersona(std::string_view datos) const;
  Respuesta GuardarPersona(std::string_view registro);
  Respuesta Borrar(std::string_view datos);
  std::optional<DedoAnterior> SiguienteDedo();
  size_t Ocupados() const;
  std::string Registro(uint16_t id, const PersonaAnterior& p, std::optional<uint16_t> dedo) const;
  void Anotar(PaqueteModuloAnterior p);

  std::map<uint16_t, PersonaAnterior> personas_;
  std::string configuracion_;
  uint32_t memoria_;
  int colocaciones_;
  FallasModuloAnterior fallas_;
  std::deque<DedoAnterior> dedos_;
  // The enrolment in course: its person, finger, placements and template.
  struct Enrolamiento {
    uint16_t persona = 0;
    uint16_t dedo = 0;
    int colocados = 0;
    bool pideDatos = false;
  };
  std::optional<Enrolamiento> enrolamiento_;
  uint32_t semilla_ = 1;
  std::vector<LedAnterior> leds_;
  std::deque<PaqueteModuloAnterior> paquetes_;
  std::deque<uint16_t> acuses_;
};

}  // namespace vw::sim
