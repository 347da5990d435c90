/*
 * Decides which vocabulary class an IFC element gets by looking its entity name up in fixed tables
 * of the classes that the building element and distribution element vocabularies declare, and
 * sends every furnishing element to the furniture vocabulary instead. productClassOf strips the
 * schema's Ifc prefix and a StandardCase or ElementedCase suffix before the lookup, then returns a
 * ProductClass holding the class IRI, its namespace and its local name. predefinedTypeClass takes
 * that ProductClass back, finds the same table row again and accepts only the predefined type
 * items that row lists.
 */
#include "lbd/product_vocabulary.h"

#include <algorithm>
#include <cstring>

namespace Lbd {

// Each of these strings is joined directly to a local name, so each ends in its own separator, a
// hash or a slash.
const std::string botNamespace = "https://w3id.org/bot#";
// The namespaces the vocabulary files declare their classes in (the distribution elements' under https).
const std::string beoNamespace = "https://pi.pauwel.be/voc/buildingelement#";
// predefinedTypeClass tells the vocabularies apart by comparing values with these strings, so a
// ProductClass finds its predefined types only when its vocabulary field holds exactly one of the
// three product namespaces.
const std::string mepNamespace = "https://pi.pauwel.be/voc/distributionelement#";
const std::string furnitureNamespace = "http://pi.pauwel.be/voc/furniture#";
const std::string propsNamespace = "https://w3id.org/props#";
const std::string opmNamespace = "https://w3id.org/opm#";
const std::string schemaOrgNamespace = "http://schema.org/";
const std::string smlsNamespace = "https://w3id.org/def/smls-owl#";
// UnitTable appends QUDT unit local names such as MilliM or FT2 to this namespace.
const std::string qudtUnitNamespace = "http://qudt.org/vocab/unit/";

namespace {

// One row of a vocabulary table. The tables are searched linearly by exact, case-sensitive name,
// so row order does not change a result, and with duplicate names the first row would win.
struct DeclaredClass {
    // The local class name as it follows the namespace, without the Ifc prefix, e.g. Beam for
    // IfcBeam.
    const char* name;
    // An empty list means the class has no predefined-type subclasses: the padded search string is
    // then just two blanks, which no non-empty item can match.
    const char* predefinedTypes;  // the items that have a subclass "name-ITEM", separated by blanks
};

// The classes of the building element vocabulary, with the predefined types it declares subclasses for.
const DeclaredClass buildingElements[] = {
    {"Beam", "BEAM HOLLOWCORE JOIST LINTEL SPANDREL T_BEAM"},
    {"BuildingElement", ""},
    {"BuildingElementPart", "INSULATION PRECASTPANEL"},
    {"Chimney", ""},
    {"Column", "COLUMN PILASTER"},
    {"Covering", "CEILING CLADDING FLOORING INSULATION MEMBRANE MOLDING ROOFING SKIRTINGBOARD SLEEVING WRAPPING"},
    {"CurtainWall", ""},
    {"DiscreteAccessory", "ANCHORPLATE BRACKET SHOE"},
    {"Door", "DOOR GATE TRAPDOOR"},
    {"ElementComponent", ""},
    {"Fastener", "GLUE MORTAR WELD"},
    {"Footing", "CAISSON_FOUNDATION FOOTING_BEAM PAD_FOOTING PILE_CAP STRIP_FOOTING"},
    {"MechanicalFastener", "ANCHORBOLT BOLT DOWEL NAIL NAILPLATE RIVET SCREW SHEARCONNECTOR STAPLE STUDSHEARCONNECTOR"},
    {"Member", "BRACE CHORD COLLAR MEMBER MULLION PLATE POST PURLIN RAFTER STRINGER STRUT STUD"},
    {"Pile", "BORED COHESION DRIVEN FRICTION JETGROUTING SUPPORT"},
    {"Plate", "CURTAIN_PANEL SHEET"},
    {"Railing", "BALUSTRADE GUARDRAIL HANDRAIL"},
    {"Ramp",
     "HALF_TURN_RAMP QUARTER_TURN_RAMP SPIRAL_RAMP STRAIGHT_RUN_RAMP TWO_QUARTER_TURN_RAMP TWO_STRAIGHT_RUN_RAMP"},
    {"RampFlight", "SPIRAL STRAIGHT"},
    {"ReinforcingBar", "ANCHORING EDGE LIGATURE MAIN PUNCHING RING SHEAR STUD"},
    {"ReinforcingElement", ""},
    {"ReinforcingMesh", ""},
    {"Roof",
     "BARREL_ROOF BUTTERFLY_ROOF DOME_ROOF FLAT_ROOF FREEFORM GABLE_ROOF GAMBREL_ROOF HIPPED_GABLE_ROOF HIP_ROOF "
     "MANSARD_ROOF PAVILION_ROOF RAINBOW_ROOF SHED_ROOF"},
    {"ShadingDevice", "AWNING JALOUSIE SHUTTER"},
    {"Slab", "BASESLAB FLOOR LANDING ROOF"},
    {"Stair",
     "CURVED_RUN_STAIR DOUBLE_RETURN_STAIR HALF_TURN_STAIR HALF_WINDING_STAIR QUARTER_TURN_STAIR QUARTER_WINDING_STAIR "
     "SPIRAL_STAIR STRAIGHT_RUN_STAIR THREE_QUARTER_TURN_STAIR THREE_QUARTER_WINDING_STAIR TWO_CURVED_RUN_STAIR "
     "TWO_QUARTER_TURN_STAIR TWO_QUARTER_WINDING_STAIR TWO_STRAIGHT_RUN_STAIR"},
    {"StairFlight", "CURVED FREEFORM SPIRAL STRAIGHT WINDER"},
    {"Tendon", "BAR COATED STRAND WIRE"},
    {"TendonAnchor", "COUPLER FIXED_END TENSIONING_END"},
    {"TransportElement", "CRANEWAY ELEVATOR ESCALATOR LIFTINGGEAR MOVINGWALKWAY"},
    {"VibrationIsolator", "COMPRESSION SPRING"},
    {"Wall", "ELEMENTEDWALL MOVABLE PARAPET PARTITIONING PLUMBINGWALL POLYGONAL SHEAR SOLIDWALL STANDARD"},
    {"WallElementedCase", ""},
    {"Window", "LIGHTDOME SKYLIGHT WINDOW"},
};

// The classes of the distribution element vocabulary, likewise.
const DeclaredClass distributionElements[] = {
    {"Actuator", "ELECTRICACTUATOR HANDOPERATEDACTUATOR HYDRAULICACTUATOR PNEUMATICACTUATOR THERMOSTATICACTUATOR"},
    {"AirTerminal", "DIFFUSER GRILLE LOUVRE REGISTER"},
    {"AirTerminalBox", "CONSTANTFLOW VARIABLEFLOWPRESSUREDEPENDANT VARIABLEFLOWPRESSUREINDEPENDANT"},
    {"AirToAirHeatRecovery",
     "FIXEDPLATECOUNTERFLOWEXCHANGER FIXEDPLATECROSSFLOWEXCHANGER FIXEDPLATEPARALLELFLOWEXCHANGER HEATPIPE ROTARYWHEEL "
     "RUNAROUNDCOILLOOP THERMOSIPHONCOILTYPEHEATEXCHANGERS THERMOSIPHONSEALEDTUBEHEATEXCHANGERS "
     "TWINTOWERENTHALPYRECOVERYLOOPS"},
    {"Alarm", "BELL BREAKGLASSBUTTON LIGHT MANUALPULLBOX SIREN WHISTLE"},
    {"AudioVisualAppliance",
     "AMPLIFIER CAMERA DISPLAY MICROPHONE PLAYER PROJECTOR RECEIVER SPEAKER SWITCHER TELEPHONE TUNER"},
    {"Boiler", "STEAM WATER"},
    {"Burner", ""},
    {"CableCarrierFitting", "BEND CROSS REDUCER TEE"},
    {"CableCarrierSegment", "CABLELADDERSEGMENT CABLETRAYSEGMENT CABLETRUNKINGSEGMENT CONDUITSEGMENT"},
    {"CableFitting", "CONNECTOR ENTRY EXIT JUNCTION TRANSITION"},
    {"CableSegment", "BUSBARSEGMENT CONDUCTORSEGMENT CORESEGMENT"},
    {"Chiller", "AIRCOOLED HEATRECOVERY WATERCOOLED"},
    {"Coil",
     "DXCOOLINGCOIL ELECTRICHEATINGCOIL GASHEATINGCOIL HYDRONICCOIL STEAMHEATINGCOIL WATERCOOLINGCOIL "
     "WATERHEATINGCOIL"},
    {"CommunicationsAppliance",
     "ANTENNA COMPUTER FAX GATEWAY MODEM NETWORKAPPLIANCE NETWORKBRIDGE NETWORKHUB PRINTER REPEATER ROUTER SCANNER"},
    {"Compressor",
     "BOOSTER DYNAMIC HERMETIC OPENTYPE RECIPROCATING ROLLINGPISTON ROTARY ROTARYVANE SCROLL SEMIHERMETIC SINGLESCREW "
     "SINGLESTAGE TROCHOIDAL TWINSCREW WELDEDSHELLHERMETIC"},
    {"Condenser",
     "AIRCOOLED EVAPORATIVECOOLED WATERCOOLED WATERCOOLEDBRAZEDPLATE WATERCOOLEDSHELLCOIL WATERCOOLEDSHELLTUBE "
     "WATERCOOLEDTUBEINTUBE"},
    {"Controller", "FLOATING MULTIPOSITION PROGRAMMABLE PROPORTIONAL TWOPOSITION"},
    {"CooledBeam", "ACTIVE PASSIVE"},
    {"CoolingTower", "MECHANICALFORCEDDRAFT MECHANICALINDUCEDDRAFT NATURALDRAFT"},
    {"Damper",
     "BACKDRAFTDAMPER BALANCINGDAMPER BLASTDAMPER CONTROLDAMPER FIREDAMPER FIRESMOKEDAMPER FUMEHOODEXHAUST "
     "GRAVITYDAMPER GRAVITYRELIEFDAMPER RELIEFDAMPER SMOKEDAMPER"},
    {"DistributionChamberElement",
     "FORMEDDUCT INSPECTIONCHAMBER INSPECTIONPIT MANHOLE METERCHAMBER SUMP TRENCH VALVECHAMBER"},
    {"DistributionControlElement", ""},
    {"DistributionElement", ""},
    {"DistributionFlowElement", ""},
    {"DuctFitting", "BEND CONNECTOR ENTRY EXIT JUNCTION OBSTRUCTION TRANSITION"},
    {"DuctSegment", "FLEXIBLESEGMENT RIGIDSEGMENT"},
    {"DuctSilencer", "FLATOVAL RECTANGULAR ROUND"},
    {"ElectricAppliance",
     "DISHWASHER ELECTRICCOOKER FREESTANDINGELECTRICHEATER FREESTANDINGFAN FREESTANDINGWATERCOOLER "
     "FREESTANDINGWATERHEATER FREEZER FRIDGE_FREEZER HANDDRYER KITCHENMACHINE MICROWAVE PHOTOCOPIER REFRIGERATOR "
     "TUMBLEDRYER VENDINGMACHINE WASHINGMACHINE"},
    {"ElectricDistributionBoard", "CONSUMERUNIT DISTRIBUTIONBOARD MOTORCONTROLCENTRE SWITCHBOARD"},
    {"ElectricFlowStorageDevice", "BATTERY CAPACITORBANK HARMONICFILTER INDUCTORBANK UPS"},
    {"ElectricGenerator", "CHP ENGINEGENERATOR STANDALONE"},
    {"ElectricMotor", "DC INDUCTION POLYPHASE RELUCTANCESYNCHRONOUS SYNCHRONOUS"},
    {"ElectricTimeControl", "RELAY TIMECLOCK TIMEDELAY"},
    {"EnergyConversionDevice", ""},
    {"Engine", "EXTERNALCOMBUSTION INTERNALCOMBUSTION"},
    {"EvaporativeCooler",
     "DIRECTEVAPORATIVEAIRWASHER DIRECTEVAPORATIVEPACKAGEDROTARYAIRCOOLER DIRECTEVAPORATIVERANDOMMEDIAAIRCOOLER "
     "DIRECTEVAPORATIVERIGIDMEDIAAIRCOOLER DIRECTEVAPORATIVESLINGERSPACKAGEDAIRCOOLER INDIRECTDIRECTCOMBINATION "
     "INDIRECTEVAPORATIVECOOLINGTOWERORCOILCOOLER INDIRECTEVAPORATIVEPACKAGEAIRCOOLER INDIRECTEVAPORATIVEWETCOIL"},
    {"Evaporator",
     "DIRECTEXPANSION DIRECTEXPANSIONBRAZEDPLATE DIRECTEXPANSIONSHELLANDTUBE DIRECTEXPANSIONTUBEINTUBE "
     "FLOODEDSHELLANDTUBE SHELLANDCOIL"},
    {"Fan",
     "CENTRIFUGALAIRFOIL CENTRIFUGALBACKWARDINCLINEDCURVED CENTRIFUGALFORWARDCURVED CENTRIFUGALRADIAL PROPELLORAXIAL "
     "TUBEAXIAL VANEAXIAL"},
    {"Filter", "AIRPARTICLEFILTER COMPRESSEDAIRFILTER ODORFILTER OILFILTER STRAINER WATERFILTER"},
    {"FireSuppressionTerminal", "BREECHINGINLET FIREHYDRANT HOSEREEL SPRINKLER SPRINKLERDEFLECTOR"},
    {"FlowController", ""},
    {"FlowFitting", ""},
    {"FlowInstrument",
     "AMMETER FREQUENCYMETER PHASEANGLEMETER POWERFACTORMETER PRESSUREGAUGE THERMOMETER VOLTMETER_PEAK VOLTMETER_RMS"},
    {"FlowMeter", "ENERGYMETER GASMETER OILMETER WATERMETER"},
    {"FlowMovingDevice", ""},
    {"FlowSegment", ""},
    {"FlowStorageDevice", ""},
    {"FlowTerminal", ""},
    {"FlowTreatmentDevice", ""},
    {"HeatExchanger", "PLATE SHELLANDTUBE"},
    {"Humidifier",
     "ADIABATICAIRWASHER ADIABATICATOMIZING ADIABATICCOMPRESSEDAIRNOZZLE ADIABATICPAN ADIABATICRIGIDMEDIA "
     "ADIABATICULTRASONIC ADIABATICWETTEDELEMENT ASSISTEDBUTANE ASSISTEDELECTRIC ASSISTEDNATURALGAS ASSISTEDPROPANE "
     "ASSISTEDSTEAM STEAMINJECTION"},
    {"Interceptor", "CYCLONIC GREASE OIL PETROL"},
    {"JunctionBox", "DATA POWER"},
    {"Lamp",
     "COMPACTFLUORESCENT FLUORESCENT HALOGEN HIGHPRESSUREMERCURY HIGHPRESSURESODIUM LED METALHALIDE OLED "
     "TUNGSTENFILAMENT"},
    {"LightFixture", "DIRECTIONSOURCE POINTSOURCE SECURITYLIGHTING"},
    {"MedicalDevice", "AIRSTATION FEEDAIRUNIT OXYGENGENERATOR OXYGENPLANT VACUUMSTATION"},
    {"MotorConnection", "BELTDRIVE COUPLING DIRECTDRIVE"},
    {"Outlet", "AUDIOVISUALOUTLET COMMUNICATIONSOUTLET DATAOUTLET POWEROUTLET TELEPHONEOUTLET"},
    {"PipeFitting", "BEND CONNECTOR ENTRY EXIT JUNCTION OBSTRUCTION TRANSITION"},
    {"PipeSegment", "CULVERT FLEXIBLESEGMENT GUTTER RIGIDSEGMENT SPOOL"},
    {"ProtectiveDevice",
     "CIRCUITBREAKER EARTHINGSWITCH EARTHLEAKAGECIRCUITBREAKER FUSEDISCONNECTOR RESIDUALCURRENTCIRCUITBREAKER "
     "RESIDUALCURRENTSWITCH VARISTOR"},
    {"ProtectiveDeviceTrippingUnit", "ELECTROMAGNETIC ELECTRONIC RESIDUALCURRENT THERMAL"},
    {"Pump", "CIRCULATOR ENDSUCTION SPLITCASE SUBMERSIBLEPUMP SUMPPUMP VERTICALINLINE VERTICALTURBINE"},
    {"SanitaryTerminal", "BATH BIDET CISTERN SANITARYFOUNTAIN SHOWER SINK TOILETPAN URINAL WASHHANDBASIN WCSEAT"},
    {"Sensor",
     "CONDUCTANCESENSOR CONTACTSENSOR FIRESENSOR FLOWSENSOR FROSTSENSOR GASSENSOR HEATSENSOR HUMIDITYSENSOR "
     "IDENTIFIERSENSOR IONCONCENTRATIONSENSOR LEVELSENSOR LIGHTSENSOR MOISTURESENSOR MOVEMENTSENSOR PHSENSOR "
     "PRESSURESENSOR RADIATIONSENSOR RADIOACTIVITYSENSOR SMOKESENSOR SOUNDSENSOR TEMPERATURESENSOR WINDSENSOR"},
    {"SolarDevice", "SOLARCOLLECTOR SOLARPANEL"},
    {"SpaceHeater", "CONVECTOR RADIATOR"},
    {"StackTerminal", "BIRDCAGE COWL RAINWATERHOPPER"},
    {"SwitchingDevice",
     "CONTACTOR DIMMERSWITCH EMERGENCYSTOP KEYPAD MOMENTARYSWITCH SELECTORSWITCH STARTER SWITCHDISCONNECTOR "
     "TOGGLESWITCH"},
    {"Tank", "BASIN BREAKPRESSURE EXPANSION FEEDANDEXPANSION PRESSUREVESSEL STORAGE VESSEL"},
    {"Transformer", "CURRENT FREQUENCY INVERTER RECTIFIER VOLTAGE"},
    {"TubeBundle", "FINNED"},
    {"UnitaryControlElement",
     "ALARMPANEL CONTROLPANEL GASDETECTIONPANEL HUMIDISTAT INDICATORPANEL MIMICPANEL THERMOSTAT WEATHERSTATION"},
    {"UnitaryEquipment", "AIRCONDITIONINGUNIT AIRHANDLER DEHUMIDIFIER ROOFTOPUNIT SPLITSYSTEM"},
    {"Valve",
     "AIRRELEASE ANTIVACUUM CHANGEOVER CHECK COMMISSIONING DIVERTING DOUBLECHECK DOUBLEREGULATING DRAWOFFCOCK FAUCET "
     "FLUSHING GASCOCK GASTAP ISOLATING MIXING PRESSUREREDUCING PRESSURERELIEF REGULATING SAFETYCUTOFF STEAMTRAP "
     "STOPCOCK"},
    {"WasteTerminal", "FLOORTRAP FLOORWASTE GULLYSUMP GULLYTRAP ROOFDRAIN WASTEDISPOSALUNIT WASTETRAP"},
};

// The furniture vocabulary names its subclasses after the predefined types of IfcFurniture.
const std::pair<const char*, const char*> furnitureTypes[] = {
    {"BED", "Bed"},     {"CHAIR", "Chair"}, {"DESK", "Desk"},   {"FILECABINET", "FileCabinet"},
    {"SHELF", "Shelf"}, {"SOFA", "Sofa"},   {"TABLE", "Table"},
};

// Returns a pointer into the static table itself, so the pointer stays valid for the whole run;
// nullptr means the name is not declared. The string comparison is exact, so Wall matches but wall
// does not.
template <std::size_t N>
const DeclaredClass* find(const DeclaredClass (&table)[N], const std::string& name) {
    for (const DeclaredClass& declared : table)
        if (name == declared.name) return &declared;
    return nullptr;
}

// True only when end is a proper suffix. text must be strictly longer, so a name that is nothing
// but the suffix, such as StandardCase, is left whole rather than erased to an empty string.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Lowers ASCII letters only and passes every other byte through; the names given to it come from
// the ASCII tables above or the literal Furniture.
std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Builds the whole ProductClass from a namespace and a local name: beoNamespace with CurtainWall
// gives the IRI beoNamespace + CurtainWall, kind curtainwall, local name CurtainWall and that
// namespace as vocabulary.
ProductClass make(const std::string& vocabulary, const std::string& localName) {
    return ProductClass{vocabulary + localName, lowerCase(localName), localName, vocabulary};
}

}  // namespace

// ancestors must spell supertypes as the schema does, because the furniture test looks for the
// exact string IfcFurnishingElement.
ProductClass productClassOf(const std::string& entity, const std::set<std::string>& ancestors) {
    // This check comes before the tables, so IfcFurniture and every other furnishing subtype get
    // the one Furniture class; their predefined types are then resolved through furnitureTypes.
    if (ancestors.count("IfcFurnishingElement")) return make(furnitureNamespace, "Furniture");
    // The prefix is removed only when it appears with exactly this case; any other entity name is
    // looked up as given and matches only if it equals a table name.
    std::string name = entity.compare(0, 3, "Ifc") == 0 ? entity.substr(3) : entity;
    // The suffixes are stripped in this order, so IfcSlabStandardCase becomes Slab and
    // IfcWallElementedCase becomes Wall, which maps the case entities onto their base class.
    for (const char* suffix : {"StandardCase", "ElementedCase"})
        if (endsWith(name, suffix)) name.erase(name.size() - std::strlen(suffix));
    // Building elements are tried first. No class name appears in both tables, so this order never
    // decides a result.
    if (find(buildingElements, name)) return make(beoNamespace, name);
    if (find(distributionElements, name)) return make(mepNamespace, name);
    // No table row matched, so the IRI, local name and vocabulary stay empty and kind falls back
    // to element. Callers can still name the product, while predefinedTypeClass finds no
    // vocabulary and returns an empty string.
    return ProductClass{"", "element", "", ""};
}

// item is compared verbatim with the upper-case table entries, so a value still wrapped in dots,
// or written in lower case, finds nothing.
std::string predefinedTypeClass(const ProductClass& product, const std::string& item) {
    // Furniture has its own mapping because its subclasses are named in camel case rather than as
    // Furniture-ITEM: TABLE gives furnitureNamespace + Table, and any item outside the seven
    // listed gives an empty string.
    if (product.vocabulary == furnitureNamespace) {
        for (const auto& type : furnitureTypes)
            if (item == type.first) return furnitureNamespace + type.second;
        return "";
    }
    // This stays null for the fallback ProductClass and for any other vocabulary, and the check
    // below turns that into an empty result.
    const DeclaredClass* declared = nullptr;
    if (product.vocabulary == beoNamespace) declared = find(buildingElements, product.localName);
    if (product.vocabulary == mepNamespace) declared = find(distributionElements, product.localName);
    // An empty item would search for two adjacent blanks, which match exactly the padded empty
    // lists, so it is rejected here.
    if (!declared || item.empty()) return "";
    // Whole words of the blank-separated list only: SHEAR must not match SHEARCONNECTOR.
    const std::string items = std::string(" ") + declared->predefinedTypes + " ";
    // For example, Member lists STUD as a word and accepts it, while MechanicalFastener lists only
    // STUDSHEARCONNECTOR and rejects STUD.
    if (items.find(" " + item + " ") == std::string::npos) return "";
    // The subclass IRI is the class IRI plus a hyphen and the item kept in upper case: Wall with
    // SHEAR gives beoNamespace + Wall-SHEAR.
    return product.vocabulary + product.localName + "-" + item;
}

}  // namespace Lbd
