#pragma once
// Descriptor-driven SOAP contracts: one engine for every proxy module. A module is data, a text of
// tab-separated lines (made by scripts/soap_descriptors.py and compiled in), indexed once:
//
//   module <key> <unit>                              first line
//   I <interface> <ns> <action pattern> <document|rpc>
//   O <interface> <operation> <return name> <result type>
//   P <parameter> <type> <flags> <ns|-> <item name|-> <r|-> [s]   after its O; r = registered,
//                                                    s = secret
//   C <class> <XML name> <ns>                        a data-contract class
//   F <member> <type> <flags> <item name|-> <s|->    after its C, in wire order; s = secret
//   L <element class> <class>                        an element class, registered apart
//   A <array> <XML name> <ns> <item type> <item name>
//   E <enumeration> <XML name> <ns> <value,value,...>
//   S <n>                                            the registrations that follow belong to step n
//   T <name> <ns>                                    a text type of its own (read and written as text)
//
// An action pattern "S:<rest>" is the service namespace followed by <rest>.
// <ns> is S (service), A (arrays), G (message), D:<dotted path> (data contract) or U:<URI> (a
// fixed URI, as the RPC-encoded services name theirs); the hosts are settings (Namespaces).
// An O line may carry a sixth field "x": the operation is registered but never callable (no
// caller exists; the call is refused before anything is built). Its result may be "-" (none). <type> is string, Integer, Int64, Double, Boolean, TXSDateTime,
// TXSDecimal, Variant, StreamBody or a class, array or enumeration of the module. Flags: 1
// optional, 4 nillable. A reference to a type the module lacks stops the indexing.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <pugixml.hpp>

#include "platform/net/http_client.h"
#include "platform/net/soap.h"

namespace orbek::net::soap {

enum class Kind : std::uint8_t { Text, Int32, Int64, Double, Bool, Enumeration, Decimal, DateTime, Contract, Array, Any, Bytes };
enum : unsigned { FlagOptional = 1, FlagNillable = 4 };

struct NsRef {
    enum Role : std::uint8_t { Service, DataContract, Arrays, Message, Literal } role = Service;
    std::string path;  // dotted path of a data-contract namespace; the whole URI of a literal one
    bool operator==(const NsRef&) const = default;
};

// Host parts of the namespaces; the paths are fixed.
struct Namespaces {
    std::string service = "http://tempuri.org/";
    std::string dataContractHost = "http://schemas.datacontract.org";
    std::string arraysHost = "http://schemas.microsoft.com";
    std::string messageHost = "http://schemas.microsoft.com";
    std::string uri(const NsRef& ns) const;
};

struct TypeDesc;
struct ArrayDesc;
struct EnumerationDesc {
    std::string name, xmlName;
    NsRef ns;
    std::vector<std::string> values;
    // Position of the name, compared exactly; -1 when it is not in the list.
    int position(std::string_view value) const;
};

struct TypeRef {
    Kind kind = Kind::Text;
    std::string name;  // as written in the descriptor
    const TypeDesc* contract = nullptr;
    const ArrayDesc* array = nullptr;
    const EnumerationDesc* enumeration = nullptr;
};

struct ArrayDesc {
    std::string name, xmlName;
    NsRef ns;
    TypeRef item;
    std::string itemName;
};

struct MemberDesc {
    std::string name;
    TypeRef type;
    unsigned flags = 0;
    std::string itemName;  // arrays: the item element name (else the array's own)
    bool secret = false;
    bool optional() const { return flags & FlagOptional; }
    bool nillable() const { return flags & FlagNillable; }
};

struct TypeDesc {
    std::string name, xmlName;
    NsRef ns;
    std::vector<MemberDesc> members;
    int memberIndex(std::string_view member) const;  // -1 when unknown
};

struct ElementClassDesc {
    std::string name;
    const TypeDesc* base = nullptr;
};

struct ParamDesc {
    std::string name;
    TypeRef type;
    unsigned flags = 0;
    std::optional<NsRef> ns;
    std::string itemName;
    bool registered = false;
    bool secret = false;  // written empty in logged and stored copies, sent only over safe transport
};

enum class Style { Document, Rpc };

struct OperationDesc {
    std::string interfaceName, name, returnName;
    TypeRef result;
    std::vector<ParamDesc> params;
    bool refused = false;  // registered only: a call is refused
};

struct InterfaceDesc {
    std::string name;
    NsRef ns;
    std::string actionPattern;  // "%operationName%" stands for the operation's name
    Style style = Style::Document;
    std::vector<const OperationDesc*> operations;
    const OperationDesc* operation(std::string_view name) const;
    std::string action(const OperationDesc& op, const Namespaces& ns) const;
};

// Counts a module's tests compare with the published totals.
struct Summary {
    int interfaces = 0, operations = 0, registeredParameters = 0, classes = 0, elementClasses = 0,
        arrays = 0, enumerations = 0, enumerationValues = 0, arrayItemNames = 0;
};

// One registration, in the order the module makes them.
struct Registration {
    enum What : std::uint8_t { Interface, Operation, Class, ElementClass, Array, Enumeration, TextType } what;
    std::string name, xmlName;  // xmlName empty where it equals the name
    int step = 0;               // the registration step (S line) it belongs to; 0 without steps
};

// The descriptor rows (O and P lines) of the seven generic operations "AS_..." a remote
// data-provider server offers under the interface, each registered only ("x"): they go after the
// interface's I line.
std::string providerOperationRows(std::string_view interfaceName);

class Module {
public:
    // Indexes the descriptor text; throws std::runtime_error naming the line of a malformed entry
    // or of an unresolved type reference.
    static std::unique_ptr<Module> load(std::string_view text);

    const std::string& key() const { return key_; }
    const std::string& unit() const { return unit_; }
    const TypeDesc* type(std::string_view className) const;  // classes and element classes
    const ArrayDesc* array(std::string_view name) const;
    const EnumerationDesc* enumeration(std::string_view name) const;
    const InterfaceDesc* interface(std::string_view name) const;
    const std::deque<EnumerationDesc>& enumerations() const { return enumerations_; }
    const std::vector<Registration>& registrations() const { return registrations_; }
    Summary summary() const;

private:
    std::string key_, unit_;
    std::deque<TypeDesc> types_;
    std::deque<ElementClassDesc> elementClasses_;
    std::deque<ArrayDesc> arrays_;
    std::deque<EnumerationDesc> enumerations_;
    std::deque<InterfaceDesc> interfaces_;
    std::deque<OperationDesc> operations_;
    std::map<std::string, const TypeDesc*, std::less<>> typeIndex_;
    std::map<std::string, const ArrayDesc*, std::less<>> arrayIndex_;
    std::map<std::string, const EnumerationDesc*, std::less<>> enumIndex_;
    std::map<std::string, const InterfaceDesc*, std::less<>> interfaceIndex_;
    std::map<std::string, NsRef, std::less<>> textTypes_;
    std::vector<Registration> registrations_;
};

// ---- values ----

class Contract;
struct EnumValue { int position = 0; };
struct Decimal { std::string text; };   // exact decimal text, as written
struct DateTime { std::string text; };  // xs:dateTime text, as written
struct AnyValue { std::string xsiType; std::string text; };  // xsiType like "xs:string"
using Bytes = std::vector<std::uint8_t>;
struct Value;
using Array = std::vector<Value>;

// A member's value; the empty state (std::monostate) is "no object" and is written as nil.
struct Value {
    using Data = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, double, bool, EnumValue,
                              Decimal, DateTime, std::unique_ptr<Contract>, Array, AnyValue, Bytes>;
    Data data;
    Value();
    Value(Data d);
    Value(const char* text);
    template <typename T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, Value> && !std::is_same_v<std::remove_cvref_t<T>, Data> &&
                 std::is_constructible_v<Data, T &&>)
    Value(T&& v) : data(std::forward<T>(v)) {}
    Value(Value&&) noexcept;
    Value& operator=(Value&&) noexcept;
    ~Value();
    bool empty() const { return data.index() == 0; }
};

// An object of a data-contract type: a slot per member, each absent, nil or holding a value. Every
// contract held in a slot or array belongs to this one (a tree).
class Contract {
public:
    explicit Contract(const TypeDesc& type);
    Contract(const Contract&) = delete;
    Contract& operator=(const Contract&) = delete;

    const TypeDesc& type() const { return *type_; }

    // Stores the value and marks the member present, whatever the value ("", 0, false, nil).
    // Throws std::invalid_argument for an unknown member or a value of another kind.
    void set(std::string_view member, Value value);
    // The same for the member at position Index of the type (TypeDesc::memberIndex).
    void set(std::size_t Index, Value value);
    // The member's value by its enumeration's value name; throws for a name outside the list.
    void setEnum(std::string_view member, std::string_view valueName);
    // Present flag of an optional member; true for a member without the optional bit.
    bool stored(std::string_view member) const;
    const Value& get(std::string_view member) const;
    // The value name of an enumeration member: the one it holds, the first of its list while it was
    // never set (its default; stored() tells the two apart), empty when it was set to nil.
    std::string enumName(std::string_view member) const;

    struct Slot {
        bool present = false;
        Value value;
    };
    const std::vector<Slot>& memberSlots() const { return slots_; }

private:
    std::size_t index(std::string_view member) const;
    const TypeDesc* type_;
    std::vector<Slot> slots_;
};

// ---- XML ----

struct XmlOptions {
    Namespaces namespaces;
    bool blankSecrets = false;  // secret members and parameters written empty (logs, stored copies)
    int maxDepth = 64;          // deepest element a read follows
    bool encoded = false;       // readContract: a section-5 (RPC-encoded) element
};

// Writes the contract's members into the element (wire order; absent ones left out).
void writeContract(pugi::xml_node element, const Contract& contract, const XmlOptions& options);
// The copy of a contract kept for people (never sent): every member in wire order, one unqualified
// element each, set or not; empty when it holds nothing (absent, nil, empty text, no object); a
// date-time as "YYYY-MM-DD hh:nn:ss", a decimal as its text, a boolean "True"/"False", numbers
// without locale, an array one element per item named after the item's class (its item name for
// values that are no contract). Secret members are written empty.
void writeCopy(pugi::xml_node element, const Contract& contract);
// Reads the element into a new contract: every known member element present goes through set;
// unknown elements are skipped. Throws net::Error (BadReply) for a value it cannot read.
std::unique_ptr<Contract> readContract(pugi::xml_node element, const TypeDesc& type, const XmlOptions& options);

// ---- calls ----

struct ClientSettings {
    std::string endpoint;
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 60'000;
    std::string caBundleFile;
    std::vector<std::string> plainHttpCredentialHosts;  // as net::Settings
    std::size_t maxReplyBytes = 16u * 1024u * 1024u;
    XmlOptions xml;
    // Receives each request and reply as text, secrets blanked ("pedido" / "resposta").
    std::function<void(std::string_view what, const std::string& text)> log;
};

// The settings of a client posting to Endpoint with the transport's time limits, trust and test hosts.
ClientSettings clientSettings(const std::string& Endpoint, const net::Settings& Http);

struct Argument {
    std::string name;
    Value value;
};

// A SOAP fault answered by the service; what() carries its faultstring.
class FaultError : public Error {
public:
    explicit FaultError(SoapFault fault);
    const SoapFault& fault() const { return fault_; }

private:
    SoapFault fault_;
};

class Client {
public:
    Client(const Module& module, std::string_view interfaceName, ClientSettings settings);

    // The request envelope of the call as sent (or, with blankSecrets, as logged).
    std::string requestText(std::string_view operation, const std::vector<Argument>& args, bool blankSecrets) const;
    // Posts the call and returns the result element read as a new contract of the result type.
    std::unique_ptr<Contract> call(std::string_view operation, const std::vector<Argument>& args) const;
    // The same for a result of any type (an RPC-encoded array of structs, a text...): the value
    // read, empty (std::monostate) when the result is nil.
    Value callValue(std::string_view operation, const std::vector<Argument>& args) const;

private:
    // Posts the call; the reply envelope once it is neither a fault nor a non-2xx status.
    SoapEnvelope post(const OperationDesc& op, const std::vector<Argument>& args, const XmlOptions& options) const;
    pugi::xml_node resultElement(const OperationDesc& op, const SoapEnvelope& reply) const;
    SoapEnvelope build(const OperationDesc& op, const std::vector<Argument>& args, const XmlOptions& options) const;
    const OperationDesc& operation(std::string_view name) const;
    const Module& module_;
    const InterfaceDesc* interface_;
    ClientSettings settings_;
};

}  // namespace orbek::net::soap
