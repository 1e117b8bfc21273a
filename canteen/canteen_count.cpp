#include "canteen/canteen_count.h"

#include <system_error>
#include <unordered_map>

#include "masterdata/legajo.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/daily_files.h"

namespace vw {
namespace {

// Where one line goes, by the fields of a daily line whose card has L
// characters (the position of its first blank from the third character on,
// less one): the clock at L+17 (5), the menu code at L+23 (2) and, when
// character L+25 is there and is not a blank, the quantity at L+25 (2).
struct CamposComedor {
  std::string_view tarjeta;
  std::string_view reloj;
  std::string_view menu;
  int64_t cantidad = 1;
};

bool LeerCampos(std::string_view linea, CamposComedor& c) {
  if (linea.size() < 3) return false;
  const size_t blanco = linea.find(' ', 2);
  if (blanco == std::string_view::npos) return false;
  const size_t L = blanco;  // the card's length: characters 1 to L
  if (linea.size() < L + 21) return false;
  c.tarjeta = linea.substr(0, L);
  c.reloj = linea.substr(L + 16, 5);
  c.menu = linea.substr(L + 22, 2);
  c.cantidad = 1;
  if (linea.size() >= L + 25 && linea[L + 24] != ' ')
    c.cantidad = static_cast<int64_t>(Fix(Val(linea.substr(L + 24, 2))));
  return true;
}

// Menus by the value of their code; the first of several with one value wins.
std::unordered_map<double, size_t> MenusPorValor(const std::vector<MenuPlanilla>& menus) {
  std::unordered_map<double, size_t> indice;
  for (size_t i = 0; i < menus.size(); ++i) indice.emplace(Val(menus[i].codigo), i);
  return indice;
}

void Vaciar(PlanillaComedor& p) {
  for (auto& f : p.filas) {
    for (auto& c : f.cantidades) c.reset();
    for (auto& i : f.importes) i.reset();
  }
}

}  // namespace

std::string PrefijoConteo(int leerDiariosAsistencia) {
  return std::string(leerDiariosAsistencia != 0 ? kPrefijoAsistencia : kPrefijoComedor);
}

ResultadoConteo ContarConsumos(const Entorno& entorno, const PedidoConteo& pedido, PlanillaComedor& p,
                               const std::function<void(int, int)>& avance) {
  ResultadoConteo r;
  if (p.disposicion == DisposicionComedor::Ninguna) return r;
  Vaciar(p);

  const bool porEmpleado = p.disposicion == DisposicionComedor::PorEmpleado;
  const auto menus = MenusPorValor(p.menus);
  // Employees by card, as the master data match cards: the first row from
  // the top with a card of the same value.
  std::unordered_map<std::string, size_t> empleados;
  FilaPlanilla* otros = nullptr;
  FilaPlanilla* noDeclarados = nullptr;
  std::vector<FilaPlanilla*> filaMenu;
  for (size_t i = 0; i < p.filas.size(); ++i) {
    auto& f = p.filas[i];
    if (f.tipo == TipoFila::Empleado) {
      empleados.emplace(ClaveTarjeta(f.textos[2]), i);
    } else if (f.tipo == TipoFila::Otros) {
      otros = &f;
    } else if (f.tipo == TipoFila::NoDeclarados) {
      noDeclarados = &f;
    } else if (f.tipo == TipoFila::Menu) {
      filaMenu.push_back(&f);
    }
  }
  const std::unordered_set<std::string_view> lectores(pedido.lectores.begin(), pedido.lectores.end());

  auto sumar = [](std::optional<int64_t>& celda, int64_t q) { celda = celda.value_or(0) + q; };

  const int total = DiasDelPeriodo(pedido.periodo);
  for (int d = 0; d < total; ++d) {
    const FechaHora dia = SumarDias(pedido.periodo.desde, d);
    const auto archivo = ArchivoDiario(entorno, pedido.directorioACU, pedido.prefijo, Format(dia, "yyMMdd"));
    std::error_code ec;
    if (std::filesystem::exists(archivo, ec)) {
      const auto contenido = LeerArchivo(archivo);
      if (!contenido) {
        r.diariosIlegibles.push_back(archivo.filename().string());
      } else {
        for (const std::string& linea : PartirLineas(*contenido)) {
          CamposComedor c;
          if (!LeerCampos(linea, c) || !lectores.contains(c.reloj)) continue;
          ++r.lineasComedor;
          const auto menu = menus.find(Val(c.menu));
          const bool menuHallado = menu != menus.end();
          if (!porEmpleado) {
            sumar(menuHallado ? filaMenu[menu->second]->cantidades[0] : noDeclarados->cantidades[0],
                  c.cantidad);
            continue;
          }
          const auto empleado = empleados.find(ClaveTarjeta(c.tarjeta));
          if (empleado == empleados.end()) {
            r.comensalDesconocido.push_back(linea);
            if (menuHallado) sumar(otros->cantidades[menu->second], c.cantidad);
          } else if (!menuHallado) {
            r.menuDesconocido.push_back(linea);
          } else {
            sumar(p.filas[empleado->second].cantidades[menu->second], c.cantidad);
          }
        }
      }
    }
    ++r.dias;
    if (avance) avance(d + 1, total);
  }
  ValorarPlanilla(p);
  p.procesada = true;
  return r;
}

}  // namespace vw
