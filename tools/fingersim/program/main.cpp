// vornwin-fingersim: fingerprint modules a person starts beside VornWin, on
// lines of their own (an enroller wired to the PC, a module on a network
// address). It says where VornWin finds them, logs what they are sent and
// runs until Ctrl+C. Modules behind a clock's pass-through and MH terminals
// are the clock simulator's (--sensor, --reloj MH).
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/time_source.h"
#include "tools/clocksim/simulator.h"
#include "tools/fingersim/module_options.h"
#include "tools/fingersim/older_module_options.h"

namespace {

using namespace vw::sim;

// Strict parse: the whole text must be one decimal number, so "12x", an empty text and a value
// beyond int64_t all give nullopt. A minus sign is accepted ("-1" gives -1), which is why the
// callers check for negative values themselves.
std::optional<int64_t> Entero(const std::string& t) {
  int64_t n = 0;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return n;
}

// The options of each module kind come from the functions that sit beside their parsers, so a new
// module option is described there and not here.
std::string Ayuda() {
  return std::string(R"(vornwin-fingersim: modulos de huellas simulados para probar VornWin sin un modulo.

Uso: vornwin-fingersim [--silencioso] LINEA [LINEA...]

Cada LINEA empieza con su transporte y sigue con sus modulos:
  --tcp [DIR:]PUERTO      TCP en 127.0.0.1, o en otra direccion local DIR (127.x.y.z)
  --udp [DIR:]PUERTO      UDP en 127.0.0.1, o en DIR
  --pty                   pseudo-terminal: se imprime su ruta, que VornWin abre como puerto serie
  --velocidad BPS         ritmo de la linea (10 bits por byte); sin ella, sin limite
  --modulo [ID]           un modulo conectado a la linea; ID su numero de terminal (por omision 1)
  --modulo-anterior       un modulo de la generacion anterior conectado a la linea (enrolador)

Cada modulo:
)") + AyudaModulo() + R"(
Cada modulo de la generacion anterior:
)" + AyudaModuloAnterior() + R"(
Ejemplo: vornwin-fingersim --pty --modulo 1 --usuarios 20
Termina con Ctrl+C.
)";
}

// The order of `lineas` matters beyond parsing: main uses a line's position here as its number in
// the simulator when it prints the closing totals.
struct Opciones {
  std::vector<ConfiguracionLinea> lineas;
  bool silencioso = false;
  bool ayuda = false;
};

// One pass in which position gives meaning: a transport opens a line, a module option attaches to
// the last line, and the remaining options change the last module. On nullopt the reason is in
// `error`, which must come in empty because the --falla-modulo branch tests it.
std::optional<Opciones> Leer(const std::vector<std::string>& args, std::string& error) {
  Opciones o;
  // At most one of these two is set, and it tells which kind of module the next options belong to.
  // They point into vectors held by `o.lineas`, so every step that adds a line or a module must
  // set or clear them again, or they could dangle after a reallocation.
  ConfiguracionModulo* modulo = nullptr;
  ConfiguracionModuloAnterior* anterior = nullptr;
  // Takes the next argument and advances the loop's own index, so the value is not read again as
  // an option. It does not look at the text: in "--tcp --modulo" the port is "--modulo", which is
  // then refused as an invalid port.
  auto valor = [&](size_t& i) -> std::optional<std::string> {
    if (i + 1 >= args.size()) return std::nullopt;
    return args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--ayuda" || a == "-h" || a == "--help") {
      o.ayuda = true;
    } else if (a == "--silencioso") {
      o.silencioso = true;
    } else if (a == "--pty" || a == "--tcp" || a == "--udp") {
      ConfiguracionLinea l;
      l.transporte = a == "--tcp" ? Transporte::Tcp : a == "--udp" ? Transporte::Udp : Transporte::Pty;
      if (l.transporte != Transporte::Pty) {
        const auto v = valor(i);
        // The comma expression stores the message first and then returns nullopt; the same form is
        // used for the other errors here.
        if (!v) return error = a + " necesita un puerto", std::nullopt;
        const size_t dos = v->rfind(':');
        if (dos != std::string::npos) l.anfitrion = v->substr(0, dos);
        const auto p = Entero(dos == std::string::npos ? *v : v->substr(dos + 1));
        if (!p || *p < 0 || *p > 65535) return error = "puerto invalido: " + *v, std::nullopt;
        l.puerto = static_cast<int>(*p);
      }
      o.lineas.push_back(l);
      // A new line has no module yet, so an option such as --usuarios is refused until the next
      // --modulo instead of changing a module of the line before.
      modulo = nullptr;
      anterior = nullptr;
    } else if (o.lineas.empty()) {
      // This test also protects the branches below, which use o.lineas.back() and need at least
      // one line.
      return error = a + " va despues de --tcp, --udp o --pty", std::nullopt;
    } else if (a == "--velocidad") {
      const auto v = valor(i);
      const auto bps = v ? Entero(*v) : std::nullopt;
      if (!bps || *bps < 0) return error = "velocidad invalida", std::nullopt;
      o.lineas.back().velocidad = static_cast<int>(*bps);
    } else if (a == "--modulo") {
      ConfiguracionModulo m;
      // The ID is optional, so the next argument is only taken when it is a whole number:
      // "--modulo 5" sets terminal 5, while "--modulo --usuarios 20" keeps the default and leaves
      // --usuarios for the next turn.
      if (i + 1 < args.size() && Entero(args[i + 1])) {
        const auto id = Entero(args[++i]);
        if (*id < 0 || *id > 65535) return error = "--modulo lleva un numero de 0 a 65535", std::nullopt;
        m.terminal = static_cast<uint16_t>(*id);
      }
      o.lineas.back().modulos.push_back(m);
      // Points at the stored copy, not at `m`, so that later options change the module main will
      // open.
      modulo = &o.lineas.back().modulos.back();
      anterior = nullptr;
    } else if (a == "--modulo-anterior") {
      o.lineas.back().modulosAnteriores.emplace_back();
      anterior = &o.lineas.back().modulosAnteriores.back();
      modulo = nullptr;
    } else if (EsOpcionModuloAnterior(a)) {
      // The value is taken before the module is checked, but a missing module is reported first
      // when both are absent.
      const auto v = valor(i);
      if (!anterior) return error = a + " va despues de --modulo-anterior", std::nullopt;
      if (!v) return error = a + " necesita un valor", std::nullopt;
      if (!AplicarOpcionModuloAnterior(a, *v, *anterior, error)) return std::nullopt;
    } else if (!modulo) {
      // From here on `modulo` is not null. After --modulo-anterior it is null, so --usuarios or
      // --capacidad stops here too.
      return error = a + " va despues de --modulo", std::nullopt;
    } else if (a == "--falla-modulo") {
      const auto v = valor(i);
      if (!v || !AplicarFallaModulo(*v, modulo->fallasIniciales, error)) {
        // A missing value skips the parser and leaves `error` empty; when the parser refused the
        // value, its own message is kept.
        if (error.empty()) error = a + " necesita un valor";
        return std::nullopt;
      }
    } else if (a == "--veredicto") {
      const auto v = valor(i);
      // Read in base 16 without a "0x" prefix: "1F" is 31, "FF" is the largest accepted and "100"
      // (256) is refused. Repeating the option appends more placements in the order given.
      unsigned f = 0;
      if (!v || std::from_chars(v->data(), v->data() + v->size(), f, 16).ec != std::errc() || f > 255)
        return error = "--veredicto lleva un byte hexadecimal", std::nullopt;
      Colocacion c;
      c.bandera = static_cast<uint8_t>(f);
      modulo->colocaciones.push_back(c);
    } else if (a == "--usuarios" || a == "--capacidad") {
      const auto v = valor(i);
      const auto n = v ? Entero(*v) : std::nullopt;
      if (!n || *n < 0 || *n > 60000) return error = a + " lleva un numero", std::nullopt;
      if (a == "--usuarios") modulo->usuarios = UsuariosDePrueba(static_cast<int>(*n));
      else modulo->capacidad = static_cast<int>(*n);
    } else {
      return error = "opcion desconocida: " + a, std::nullopt;
    }
  }
  // Returned before the completeness checks, so --ayuda works with no line at all; an invalid
  // option still fails, because help does not stop the loop.
  if (o.ayuda) return o;
  if (o.lineas.empty()) return error = "falta una linea (--tcp, --udp o --pty) con un --modulo", std::nullopt;
  for (const auto& l : o.lineas)
    if (l.modulos.empty() && l.modulosAnteriores.empty())
      return error = "una linea sin modulos: cada linea necesita un --modulo o un --modulo-anterior", std::nullopt;
  return o;
}

}  // namespace

// Exit status: 0 after a normal stop or the help, 1 when a line cannot be opened, 2 for bad
// arguments.
int main(int argc, char** argv) {
  std::string error;
  const auto opciones = Leer(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!opciones) {
    std::fprintf(stderr, "vornwin-fingersim: %s\n\n%s", error.c_str(), Ayuda().c_str());
    return 2;
  }
  if (opciones->ayuda) {
    std::fputs(Ayuda().c_str(), stdout);
    return 0;
  }
  // Both signals are blocked before the simulator exists, because new threads inherit the mask.
  // Ctrl+C then stays pending until sigwait takes it, instead of ending the process before the
  // closing totals.
  sigset_t senales;
  sigemptyset(&senales);
  sigaddset(&senales, SIGINT);
  sigaddset(&senales, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &senales, nullptr);

  vw::TiempoReal reloj;
  SimuladorRelojes sim(reloj);
  if (!opciones->silencioso) {
    // The callback keeps a reference to `reloj`, which is declared before `sim` and therefore
    // outlives it. The flush makes each entry appear at once even when the output goes to a pipe.
    sim.FijarBitacora([&reloj](const std::string& texto) {
      std::printf("%s  %s\n", vw::Format(reloj.Ahora(), "HH:nn:ss").c_str(), texto.c_str());
      std::fflush(stdout);
    });
  }
  // All lines are opened before Iniciar, so one that fails ends the program before the simulator
  // is started.
  for (const auto& c : opciones->lineas) {
    const LineaAbierta abierta = sim.AgregarLinea(c);
    if (!abierta.ok) {
      std::fprintf(stderr, "vornwin-fingersim: %s\n", abierta.error.c_str());
      return 1;
    }
    const std::string anfitrion = c.anfitrion.empty() ? "127.0.0.1" : c.anfitrion;
    // The path or port is asked of the simulator after opening, since a pseudo-terminal has no
    // path in the configuration.
    const std::string donde = c.transporte == Transporte::Pty ? "puerto serie " + sim.RutaPty(abierta.indice)
                              : (c.transporte == Transporte::Tcp ? "TCP " : "UDP ") + anfitrion + ":" +
                                    std::to_string(sim.Puerto(abierta.indice));
    std::printf("linea %d: %s\n", abierta.indice + 1, donde.c_str());
    for (size_t i = 0; i < c.modulos.size(); ++i)
      std::printf("  modulo %u: %zu usuarios\n", c.modulos[i].terminal, c.modulos[i].usuarios.size());
    for (const auto& m : c.modulosAnteriores) std::printf("  modulo anterior: %zu personas\n", m.personas.size());
  }
  // Without this, a program reading through a pipe might not see the addresses while main waits in
  // sigwait.
  std::fflush(stdout);
  sim.Iniciar();
  int senal = 0;
  sigwait(&senales, &senal);
  sim.Detener();
  std::printf("\nfin; lo que quedo en los modulos:\n");
  // Relies on the simulator numbering lines from 0 in the order they were added above. Only the
  // --modulo modules are listed here.
  for (size_t l = 0; l < opciones->lineas.size(); ++l)
    for (size_t i = 0; i < opciones->lineas[l].modulos.size(); ++i)
      if (const auto d = sim.DatosDeModuloDirecto(static_cast<int>(l), i)) {
        size_t huellas = 0;
        // Adds up the fingerprints of each user: two users with 2 and 1 give 3.
        for (const auto& [id, t] : d->usuarios) huellas += t.size();
        std::printf("  modulo %u: %zu usuarios, %zu huellas, %zu paquetes\n", d->terminal, d->usuarios.size(),
                    huellas, d->paquetes.size());
      }
  return 0;
}
