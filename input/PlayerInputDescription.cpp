// The embedded description of the game's one action map, "gameplay": twenty
// actions and forty-four bindings to keyboard, mouse, gamepad and joystick.
// The walking player and the driving player share it; each reads the actions
// it cares about. Nothing refers to the identifiers; actions are found by name.
#include "input/PlayerInput.h"

namespace {
// The json delimiter on the raw string is needed: values such as ScaleVector2(x=0.3,y=0.3) and
// 2DVector(mode=1) end in a parenthesis followed by a quote, which would close a plain raw string
// early. Part bindings do not name their composite, and moveCar has two, so only list order ties
// up, down, left and right to the entry above them; keep each group together. A binding finds its
// action by the name in its action field, so rename both together. W, A, S, D, space, G and the
// right shoulder each serve two actions. A mouse delta of 10 gives 3 for Look but 2 for LookCar.
constexpr const char* kDescription = R"json({
  "version": 1,
  "name": "PlayerInput",
  "maps": [
    {
      "name": "gameplay",
      "id": "cb629a6c-fb62-5b8e-959b-fca71b35b857",
      "actions": [
        {
          "name": "move",
          "type": "Value",
          "id": "89f5044e-5ee4-5a10-ae67-ab3ea5e19f84",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "Look",
          "type": "Value",
          "id": "fdb9d24c-b141-5cd2-aab8-6584c9f67b47",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "Scroll",
          "type": "Value",
          "id": "0563fecd-c767-5144-8ca8-82ae4c990b47",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "aim",
          "type": "Button",
          "id": "c8d4546b-04d9-567e-8df5-9398396b295a",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "Interact",
          "type": "Button",
          "id": "d8567dda-09b8-506a-8d08-c36c99cf677c",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Run",
          "type": "Button",
          "id": "1c144b79-ba43-5846-a296-7936c696ebb4",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Drop",
          "type": "Button",
          "id": "21caaeb2-8ff4-5b6a-af0d-0cfc8f5bc8c6",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "UseEquipment",
          "type": "Button",
          "id": "187dffde-d320-561a-b72b-8349ffba8fbe",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Jump",
          "type": "Button",
          "id": "2b845ee2-811f-50b8-ab0d-9841685404ac",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "LockCursor",
          "type": "Button",
          "id": "8f313c49-4134-546b-830c-6edf9798509b",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "LookCar",
          "type": "Value",
          "id": "330fd108-6888-5750-b8e1-99cb291a2da4",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "moveCar",
          "type": "Value",
          "id": "9c8f2333-ef36-5210-a64f-3a10efc84df6",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "StartEngine",
          "type": "Button",
          "id": "97b25d4d-6335-5eca-9c00-03c095ce45bb",
          "expectedControlType": "Button",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "ChangeCam",
          "type": "Button",
          "id": "138d1235-1734-5d4c-aff0-f50a3555e3d0",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "LightsOn",
          "type": "Button",
          "id": "bec2eb68-d721-5e16-a3cc-6f5adaa296d3",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "HandBrake",
          "type": "Button",
          "id": "28cd2dee-481a-5fe8-b319-45db32bdac4e",
          "expectedControlType": "Button",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "Emotion",
          "type": "Button",
          "id": "b7f3fdcb-b92f-53a4-ac33-c6508679007c",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "AdjustItem",
          "type": "Button",
          "id": "751cc57a-2c01-5c02-92d4-7ee3a2a85073",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "UseExit",
          "type": "Button",
          "id": "59d13cc3-26c3-5c06-afec-7d98732ed428",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "UseRestart",
          "type": "Button",
          "id": "b2c41d69-93a3-564c-a964-430b62346b4c",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        }
      ],
      "bindings": [
        {
          "name": "2D Vector",
          "id": "2b031d4e-48c1-57ec-957f-c3a83c74cad9",
          "path": "2DVector",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "move",
          "isComposite": true,
          "isPartOfComposite": false
        },
        {
          "name": "up",
          "id": "69beb6d1-fac0-565e-8cfc-642829624b02",
          "path": "<Keyboard>/w",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "move",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "down",
          "id": "21914bfe-cb0c-5bc7-afa9-b60e45b89cef",
          "path": "<Keyboard>/s",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "move",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "left",
          "id": "c9ae0e3f-5e7b-558f-938e-c9923e858bc8",
          "path": "<Keyboard>/a",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "move",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "right",
          "id": "0a906332-7379-54da-8f19-87eefd00246e",
          "path": "<Keyboard>/d",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "move",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "",
          "id": "11d35586-30d8-5031-892c-cf6292c296a9",
          "path": "<Gamepad>/leftStick",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "move",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "097119c0-4a84-5e31-ac87-8b4e79f1a3f7",
          "path": "<Mouse>/scroll",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Scroll",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "1eec3d7c-2231-54cd-89b1-9ce5c0924d16",
          "path": "<Mouse>/rightButton",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "aim",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "4fb84783-b376-5193-9580-e1e97c8e0017",
          "path": "<Keyboard>/f",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Interact",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "1bb2ac0a-9ef0-50ac-af42-33d9f7d41526",
          "path": "<Gamepad>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Interact",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "78b98dca-6c4f-5448-b518-12c5a26126ec",
          "path": "<Keyboard>/shift",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Run",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "73246bcf-78b7-5ca3-87d4-226671f3ef50",
          "path": "<Gamepad>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Run",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "5a555503-618c-52ea-928b-32cd580f5c93",
          "path": "<Keyboard>/g",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Drop",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "02348eb8-f8cb-5a92-b40c-640362a3bc5e",
          "path": "<Gamepad>/rightShoulder",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Drop",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "843f6f45-70d0-5e45-982a-197a97fd5cc7",
          "path": "<Gamepad>/buttonNorth",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "UseEquipment",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "7becc00f-6918-58e1-8c2e-78de9081fc5f",
          "path": "<Keyboard>/escape",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "LockCursor",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "0d134f75-5f41-5c9b-aeeb-1a1a4b887001",
          "path": "<Mouse>/delta",
          "interactions": "",
          "processors": "ScaleVector2(x=0.3,y=0.3)",
          "groups": "",
          "action": "Look",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "5afecee2-ee14-5f6a-8f83-b157ed099acd",
          "path": "<Gamepad>/buttonWest",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Jump",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "1773d0f1-981c-5004-bd58-3623b88f2db7",
          "path": "<Keyboard>/space",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Jump",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "2D Vector",
          "id": "fa76cc5d-584e-598c-9ce8-d83439dca1bf",
          "path": "2DVector(mode=1)",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "moveCar",
          "isComposite": true,
          "isPartOfComposite": false
        },
        {
          "name": "Up",
          "id": "ac515332-3c08-5eea-b085-e9c644e2fd6c",
          "path": "<Keyboard>/w",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "moveCar",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "Down",
          "id": "8763b52d-df8d-54d5-b3c3-c898eab9fcc8",
          "path": "<Keyboard>/s",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "moveCar",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "Left",
          "id": "b9b4160f-a66d-5821-961d-6f81430a2396",
          "path": "<Keyboard>/a",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "moveCar",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "Right",
          "id": "82d12a2b-5b3c-599d-b013-e553fbe1921f",
          "path": "<Keyboard>/d",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "moveCar",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "2D Vector",
          "id": "1bb770e8-895c-5969-bf91-ce7344e50f5a",
          "path": "2DVector",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "moveCar",
          "isComposite": true,
          "isPartOfComposite": false
        },
        {
          "name": "up",
          "id": "651eb650-99bb-5021-bcbe-e708c1c65bdd",
          "path": "<Joystick>/stick/up",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "moveCar",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "down",
          "id": "bb2e3615-5cac-5ded-93e4-77ad9af491db",
          "path": "<Joystick>/stick/down",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "moveCar",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "left",
          "id": "09bf0e5a-7344-5f27-9b13-cdc3606bfd84",
          "path": "<Joystick>/stick/left",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "moveCar",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "right",
          "id": "16cdc1bc-4a03-5178-bc13-0251b5f55445",
          "path": "<Joystick>/stick/right",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "moveCar",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "",
          "id": "64ed1e65-d383-533d-8c37-6e4ed36bbc9e",
          "path": "<Mouse>/delta",
          "interactions": "",
          "processors": "ScaleVector2(x=0.2,y=0.2)",
          "groups": "",
          "action": "LookCar",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "e754e5f8-5290-5daf-926d-85478c90c2ee",
          "path": "<Keyboard>/o",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "StartEngine",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "ac115225-bd48-552b-a4fd-d7333dbf3420",
          "path": "<Keyboard>/c",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "ChangeCam",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "00542b5f-aa1b-52ad-beb7-a326168f3b3a",
          "path": "<Gamepad>/dpad/down",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "ChangeCam",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "27e98f07-c5dd-545e-91f6-15a39e8e5540",
          "path": "<Keyboard>/l",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "LightsOn",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "3e8c2895-37bd-5456-9ce0-e2d539aa68fc",
          "path": "<Gamepad>/dpad/right",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "LightsOn",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "ecf44040-8fd2-54db-8fdb-d5e915851c90",
          "path": "<Keyboard>/space",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "HandBrake",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "862cc41e-7149-577c-be37-bf71ba5ee037",
          "path": "<Gamepad>/dpad/up",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "HandBrake",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "f9c9d79b-3e97-5d9a-9132-12f82b03263f",
          "path": "<Keyboard>/z",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Emotion",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "3f9feb60-ce21-5c31-beaf-5ba79409aa6c",
          "path": "<Keyboard>/e",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "AdjustItem",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "bfa2f7be-5043-52c9-bb83-b81400888d64",
          "path": "<Gamepad>/leftShoulder",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "AdjustItem",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "099d84cb-944e-5036-8e3b-6a5950ca51cc",
          "path": "<Keyboard>/g",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "UseExit",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "5a9e9d14-c26b-5b48-b682-b3389d770d58",
          "path": "<Gamepad>/dpad/left",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "UseExit",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "c0463ec8-7fc5-54da-a8ae-ab0b1a7ed080",
          "path": "<Keyboard>/r",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "UseRestart",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "4c716148-3790-59ec-bbca-d3b4860c086b",
          "path": "<Gamepad>/rightShoulder",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "UseRestart",
          "isComposite": false,
          "isPartOfComposite": false
        }
      ]
    }
  ],
  "controlSchemes": []
})json";
}  // namespace

// Hands out the text unparsed. The view is built from a plain character pointer, so its length is
// measured up to the terminating zero on each call; a caller that needs the text repeatedly can
// keep the view. Nothing is copied, and the literal has static storage, so the view stays valid
// for the whole run and may be held without owning anything. Were the description ever built at
// run time instead, its storage would have to outlive each view returned here.
std::string_view PlayerInput::Description() { return kDescription; }
